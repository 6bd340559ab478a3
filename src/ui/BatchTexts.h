#pragma once

#include <QString>
#include <QStringList>

// What the window shows of a batch of several input files.
namespace BatchTexts {

// The input box: "3 files: a.mp4, b.mkv, c.avi".
QString inputSummary(const QStringList &paths);
// The input box for folders: "3 folders, 1,204 files", counting the media
// files in them and the files given with them.
QString librarySummary(qsizetype folderCount, qsizetype fileCount);
// The status line when the folders hold no media file.
QString noMediaFiles();
// The status line after loading: "Loaded 3 files".
QString loaded(qsizetype count);
// The status line while a file runs: "Converting b.mkv (2 of 5)".
QString converting(const QString &fileTitle, qsizetype place, qsizetype count);
// The status line at the end: "Done" when every file was converted, else
// "Done: 4 converted, 1 failed" (and ", 2 skipped" for files whose
// existing output was kept).
QString done(qsizetype converted, qsizetype failed, qsizetype skipped = 0);
// The status line after Cancel: "Conversion cancelled: 2 of 5 converted".
QString cancelled(qsizetype converted, qsizetype count);

} // namespace BatchTexts
