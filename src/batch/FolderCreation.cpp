#include "FolderCreation.h"

#include <QFile>

#include <filesystem>
#include <system_error>

QString createFolder(const QString &folder) {
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}
