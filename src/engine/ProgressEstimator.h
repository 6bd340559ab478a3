#pragma once

#include <QString>
#include <QtGlobal>

// Turns duration and position readings into a whole percentage and an
// estimate of the seconds left. The estimate comes from the conversion
// speed so far, is given once it means something (after 2 % or 2 seconds)
// and is smoothed so that it does not jump from one reading to the next.
class ProgressEstimator {
public:
    static constexpr int MeaningfulPercent = 2;
    static constexpr qint64 MeaningfulMs = 2000;
    static constexpr double Smoothing = 0.3;

    void reset();
    // The percentage may go back once: the conversion starts a part of its
    // work again (an encoding tried anew), and its remaining work grew.
    void allowSetback() { m_setback = true; }
    // Answers true when the whole percent changed.
    bool update(double durationSeconds, double positionSeconds, qint64 elapsedMs);
    // The run ended well: answers true when the input's duration is known
    // and 100 had not been reached yet, and moves to 100.
    bool finish(double durationSeconds);

    int percent() const { return m_percent; }
    // -1 while unknown.
    int secondsLeft() const { return m_secondsLeft; }

    // The seconds left as the front ends show them: "1:05 left",
    // "1:02:03 left", or an empty text while unknown (-1).
    static QString timeLeftText(int secondsLeft);
    // A time as a clock shows it: "1:05", "1:02:03".
    static QString clockText(int seconds);

private:
    void estimate(double durationSeconds, double positionSeconds, qint64 elapsedMs);

    int m_percent = -1;
    bool m_setback = false;
    int m_secondsLeft = -1;
    double m_smoothedLeft = -1;
    qint64 m_lastElapsedMs = 0;
};
