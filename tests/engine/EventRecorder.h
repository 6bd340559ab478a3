#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class AVC;

// Records the job's events in the order they arrive, as "Converting",
// "Complete", "ErrorEvent:<message>", "Progress:<percent>" and
// "Notice:<text>", and runs an optional hook inside the end event's handler.
class EventRecorder : public QObject {
public:
    explicit EventRecorder(AVC &job);

    const QStringList &events() const { return m_events; }
    bool ended() const { return m_ends > 0; }
    int ends() const { return m_ends; }
    QString lastEvent() const { return m_events.isEmpty() ? QString() : m_events.last(); }
    int count(const QString &event) const { return int(m_events.count(event)); }
    // The notices' events, in order.
    QStringList notices() const;
    // Every Progress as (percent, seconds left).
    const QList<QPair<int, int>> &progress() const { return m_progress; }

    // Runs inside the handler of every Complete or ErrorEvent.
    std::function<void()> onEnd;

private:
    void record(const QString &event, bool isEnd);

    QStringList m_events;
    QList<QPair<int, int>> m_progress;
    int m_ends = 0;
};
