/*
 * Holds the percentage against going backwards and blends each new estimate of the time left with
 * the previous one. update() does both for one reading, finish() moves to the end state, and
 * reset() goes back to the unknown values. The elapsed times given to update() are compared with
 * each other, so within a run they must come from one clock.
 */
#include "ProgressEstimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

QString ProgressEstimator::timeLeftText(int secondsLeft) {
    if (secondsLeft < 0)
        return {};
    return clockText(secondsLeft) + QStringLiteral(" left");
}

QString ProgressEstimator::clockText(int seconds) {
    const int hours = seconds / 3600;
    // 3723 seconds give 1 hour, 62 % 60 = 2 minutes and 3 seconds: "1:02:03".
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    return hours > 0 ? QStringLiteral("%1:%2:%3")
                           .arg(hours)
                           .arg(minutes, 2, 10, QLatin1Char('0'))
                           .arg(rest, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

void ProgressEstimator::reset() {
    *this = ProgressEstimator();
}

bool ProgressEstimator::update(double durationSeconds, double positionSeconds, qint64 elapsedMs) {
    if (durationSeconds <= 0 || positionSeconds < 0)
        return false;
    const double fraction = std::min(positionSeconds / durationSeconds, 1.0);
    const int reached = int(std::floor(fraction * 100));
    // The next valid reading uses up the permitted setback, whether or not the percentage falls.
    const int percent = std::exchange(m_setback, false) ? reached : std::max(m_percent, reached);
    estimate(durationSeconds, positionSeconds, elapsedMs);
    // The seconds left may have changed all the same; the result speaks only of the percentage.
    if (percent == m_percent)
        return false;
    m_percent = percent;
    return true;
}

bool ProgressEstimator::finish(double durationSeconds) {
    if (durationSeconds <= 0 || m_percent == 100)
        return false;
    m_percent = 100;
    m_secondsLeft = 0;
    return true;
}

void ProgressEstimator::estimate(double durationSeconds, double positionSeconds, qint64 elapsedMs) {
    if (positionSeconds >= durationSeconds) {
        m_smoothedLeft = 0;
        m_secondsLeft = 0;
        return;
    }
    const bool meaningful =
        positionSeconds * 100 >= MeaningfulPercent * durationSeconds || elapsedMs >= MeaningfulMs;
    if (!meaningful || positionSeconds <= 0 || elapsedMs <= 0)
        return;
    const double speed = positionSeconds / (elapsedMs / 1000.0);
    const double left = std::max(durationSeconds - positionSeconds, 0.0) / speed;
    if (m_smoothedLeft < 0) {
        m_smoothedLeft = left;
    } else {
        // Count the previous estimate down by the time gone since, then
        // move it part of the way towards the new reading.
        const double predicted =
            std::max(m_smoothedLeft - (elapsedMs - m_lastElapsedMs) / 1000.0, 0.0);
        // With 10 s left before, 1 s gone and a new reading of 12 s: predicted is 9, and 9 + 0.3 *
        // 3 = 9.9 is reported as 10.
        m_smoothedLeft = predicted + Smoothing * (left - predicted);
    }
    m_lastElapsedMs = elapsedMs;
    m_secondsLeft = int(std::lround(m_smoothedLeft));
}
