#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the window says of the files a run made.
namespace ResultTexts {

// "1.2 MB", in the powers of 1000 that file managers show.
QString size(qint64 bytes);
// "holiday.mp4 (1.2 MB)".
QString fileWithSize(const QString &path);
// The status line's details after one file: "Saved as
// /home/ann/Converted/holiday.mp4 (1.2 MB)".
QString savedAs(const QString &path);
// After several: "3 files saved in /home/ann/Converted/ (12 MB)".
QString savedIn(const QStringList &paths, const QString &folder);
// The notification at the end of a batch: "Done: 3 files converted", or
// the status line's counts ("Done: 2 converted, 1 failed").
QString batchDone(qsizetype converted, const QString &status);

} // namespace ResultTexts
