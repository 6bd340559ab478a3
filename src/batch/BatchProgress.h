#pragma once

#include "ProgressEstimator.h"

#include <QList>

// The progress of a whole batch: each file weighs the same, and a file that
// ended (converted or not) counts as done. The time left comes from the
// batch's speed so far. A batch of one file shows that file's own progress.
class BatchProgress {
public:
    void reset(int fileCount);
    // Each answers true when the percent or the time left changed.
    bool fileProgressed(int index, int percent, int secondsLeft, qint64 elapsedMs);
    bool fileEnded(int index, qint64 elapsedMs);

    int percent() const { return m_percent; }
    // -1 while unknown.
    int secondsLeft() const { return m_secondsLeft; }

private:
    bool update(qint64 elapsedMs);
    bool show(int percent, int secondsLeft);

    QList<double> m_done; // per file, 0 to 1
    ProgressEstimator m_estimator;
    int m_percent = -1;
    int m_secondsLeft = -1;
};
