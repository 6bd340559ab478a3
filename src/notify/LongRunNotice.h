#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Decides whether the end of a run is worth a desktop notification: only a
// run that took longer than the threshold (10 seconds unless set) and ended
// while the user was looking elsewhere.
class LongRunNotice {
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    using Sender = std::function<void(const QString &body)>;

    // `send` shows the notification; `clock` tells the time (a steady clock
    // unless given).
    explicit LongRunNotice(Sender send, Clock clock = {});

    static constexpr std::chrono::milliseconds defaultThreshold{10000};
    void setThreshold(std::chrono::milliseconds threshold) { m_threshold = threshold; }
    std::chrono::milliseconds threshold() const { return m_threshold; }

    // Marks the start of a run.
    void runStarted();
    // Sends `body` when a started run lasted longer than the threshold and
    // the window is not the active one. Tells whether it sent.
    bool runEnded(const QString &body, bool windowActive);

private:
    Sender m_send;
    Clock m_clock;
    std::chrono::milliseconds m_threshold = defaultThreshold;
    std::chrono::milliseconds m_startedAt{0};
    bool m_running = false;
};
