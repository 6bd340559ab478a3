/*
 * Folds per-file progress into one batch percent and time left: the fractions in m_done are summed
 * for the estimator, and show() keeps the result and tells whether it differs from the last.
 */
#include "BatchProgress.h"

#include <numeric>

void BatchProgress::reset(int fileCount) {
    m_done = QList<double>(fileCount, 0.0);
    m_leftOut = 0;
    m_estimator.reset();
    m_percent = -1;
    m_secondsLeft = -1;
}

void BatchProgress::leaveOut(int index) {
    // It stays at nothing done, and the total is one file smaller.
    m_done[index] = 0.0;
    ++m_leftOut;
}

bool BatchProgress::fileProgressed(int index, int percent, int secondsLeft, qint64 elapsedMs) {
    if (isSingleFile())
        return show(percent, secondsLeft);
    // An unknown percent of -1 counts as nothing done.
    m_done[index] = qBound(0, percent, 100) / 100.0;
    return update(elapsedMs);
}

bool BatchProgress::fileEnded(int index, qint64 elapsedMs) {
    // A single file's own progress already ends where the file ended.
    if (isSingleFile())
        return false;
    m_done[index] = 1.0;
    return update(elapsedMs);
}

bool BatchProgress::update(qint64 elapsedMs) {
    const double done = std::accumulate(m_done.cbegin(), m_done.cend(), 0.0);
    // Of four files with one left out, one ended and one at 50, this passes a total of 3 and 1.5
    // done.
    m_estimator.update(double(m_done.size() - m_leftOut), done, elapsedMs);
    return show(m_estimator.percent(), m_estimator.secondsLeft());
}

bool BatchProgress::show(int percent, int secondsLeft) {
    if (percent == m_percent && secondsLeft == m_secondsLeft)
        return false;
    m_percent = percent;
    m_secondsLeft = secondsLeft;
    return true;
}
