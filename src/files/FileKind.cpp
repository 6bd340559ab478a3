/*
 * Names what a path or mode stands for when it is not a regular file, and resolves paths to their
 * real location. For a path, an empty answer means a regular file or a failed stat.
 */
#include "FileKind.h"

#include <cstdlib>

#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

QString specialFileKind(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return u"a folder"_s;
    if (S_ISFIFO(mode))
        return u"a named pipe (FIFO)"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    return u"no regular file"_s;
}

QString specialFileKind(const QString &path) {
    struct stat info {};
    // stat follows symbolic links, so a link is judged by its target.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return specialFileKind(info.st_mode);
}

QByteArray realPath(const QByteArray &path) {
    // Given a null buffer, realpath allocates the result, which is freed after copying.
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}
