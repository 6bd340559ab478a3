/*
 * Creates output folders in two stages: the root by its path, then the names below it through
 * FolderWalk. Failures come back as text, not as exceptions.
 */
#include "FolderCreation.h"

#include <QFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

QString createFolder(const QString &folder) {
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    // A folder that exists already sets no error, so repeated calls succeed.
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

FolderWalk createFolderBelow(const QString &root, const QString &below) {
    // An empty root is not created, only handed on to the walk.
    if (!root.isEmpty()) {
        if (const QString problem = createFolder(root); !problem.isEmpty()) {
            FolderWalk walk;
            walk.problem =
                QFile::encodeName(u"Cannot create the folder %1: %2"_s.arg(root, problem));
            return walk;
        }
    }
    return FolderWalk::to(QFile::encodeName(root), QFile::encodeName(below), true);
}
