/*
 * Puts sizes, paths and counts into sentences for the user; file sizes are read from the disk at
 * the time of the call.
 */
#include "ResultTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace ResultTexts {

QString size(qint64 bytes) {
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString fileWithSize(const QString &path) {
    const QFileInfo file(path);
    return u"%1 (%2)"_s.arg(file.fileName(), size(file.size()));
}

QString savedAs(const QString &path) {
    return u"Saved as %1 (%2)"_s.arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                     size(QFileInfo(path).size()));
}

QString savedIn(const QStringList &paths, const QString &folder) {
    qint64 bytes = 0;
    // A file that has gone adds 0 bytes but is still counted in the number shown.
    for (const QString &path : paths)
        bytes += QFileInfo(path).size();
    QString shownFolder = QDir::toNativeSeparators(folder);
    // A root folder such as "/" ends with the separator already and would become "//".
    if (!shownFolder.endsWith(QDir::separator()))
        shownFolder += QDir::separator();
    return u"%1 files saved in %2 (%3)"_s.arg(paths.size()).arg(shownFolder, size(bytes));
}

QString batchDone(qsizetype converted, const QString &status) {
    // Only the bare "Done" gets the count; other statuses pass unchanged.
    if (status == u"Done"_s)
        return u"Done: %1 files converted"_s.arg(converted);
    return status;
}

} // namespace ResultTexts
