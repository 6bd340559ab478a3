#pragma once

#include "ProgressEstimator.h"

#include <QList>

// The progress of a whole batch: each file weighs the same, and a file that
// ended (converted or not) counts as done. The time left comes from the
// batch's speed so far. A batch of one file shows that file's own progress.
// A file left out (skipped) weighs nothing.
class BatchProgress {
public:
    void reset(int fileCount);
    // Before the first file runs.
    void leaveOut(int index);
    // Each answers true when the percent or the time left changed.
    bool fileProgressed(int index, int percent, int secondsLeft, qint64 elapsedMs);
    bool fileEnded(int index, qint64 elapsedMs);

    int percent() const { return m_percent; }
    // -1 while unknown.
    int secondsLeft() const { return m_secondsLeft; }

private:
    bool update(qint64 elapsedMs);
    bool show(int percent, int secondsLeft);
    bool isSingleFile() const { return m_done.size() - m_leftOut == 1; }

    QList<double> m_done; // per file, 0 to 1
    qsizetype m_leftOut = 0;
    ProgressEstimator m_estimator;
    int m_percent = -1;
    int m_secondsLeft = -1;
};
