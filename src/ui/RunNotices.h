#pragma once

#include "ElidedLine.h"

#include <QStringList>

// What the converter chose in place of what was asked for in the run (e.g.
// another encoder, because this FFmpeg lacks the profile's), shown beside
// the status line: a warning mark and the notices, shortened to fit, each
// in full in the tooltip. Hidden while there is none, so that a run without
// notices looks as before. It lies under the progress bar, which covers it
// while a run shows progress.
class RunNotices : public ElidedLine {
    Q_OBJECT

public:
    explicit RunNotices(QWidget *parent = nullptr);

    void add(const QString &notice);
    // Hides the label and forgets the notices.
    void clear();
    const QStringList &notices() const { return m_notices; }

private:
    QStringList m_notices;
};
