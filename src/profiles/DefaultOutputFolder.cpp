#include "DefaultOutputFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString convertedBeneath(const QString &parent) {
    return QDir(parent).filePath(QStringLiteral("Converted"));
}

// Makes sure the folder exists and can take new files.
bool usableFolder(const QString &path) {
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// The program's folder of an installed copy (<prefix>/libexec/
// trellin-media-converter) belongs to the system, even for a user such as
// root who may write there: converted files never go into it.
bool isInstalledProgramFolder(const QString &applicationFolder) {
    const QDir folder(applicationFolder);
    QDir parent = folder;
    return folder.dirName() == QStringLiteral("trellin-media-converter") && parent.cdUp() &&
           parent.dirName() == QStringLiteral("libexec");
}

QString withSeparator(const QString &folder) {
    return QDir::toNativeSeparators(folder + u'/');
}

} // namespace

QString defaultOutputFolder(const QString &applicationFolder) {
    if (!isInstalledProgramFolder(applicationFolder)) {
        const QString beside = convertedBeneath(applicationFolder);
        if (usableFolder(beside))
            return withSeparator(beside);
    }

    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QString inMovies = convertedBeneath(movies.isEmpty() ? QDir::homePath() : movies);
    usableFolder(inMovies);
    return withSeparator(inMovies);
}
