/*
 * Replaces a file by writing a new one beside it and renaming that over the old name. The folder
 * is opened once, and the checks, the creation, the rename and the clean-up work relative to that
 * descriptor, so they stay in the same folder even if its path is renamed meanwhile. Faults travel
 * up as system error numbers and become text just before they are returned.
 */
#include "WholeFileWrite.h"

#include "DiskWrite.h"
#include "FileKind.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// strerror() answers in the encoding of the locale, hence the conversion from local 8-bit text.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the file at `name` in the folder may not be replaced; empty when
// there is none, or a regular file or a link.
QString occupiedBy(int folderFd, const QByteArray &name) {
    struct stat info {};
    if (::fstatat(folderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISLNK(info.st_mode))
        return {};
    const QString kind = specialFileKind(info.st_mode);
    return kind.isEmpty() ? QString() : u"it is %1"_s.arg(kind);
}

// A new file of a random hidden name beside `name`, or -1.
int createNewFile(int folderFd, const QByteArray &name, QByteArray &newName) {
    // O_EXCL makes openat() fail with EEXIST when the name is taken. That error alone is worth
    // another random name; others end the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        newName = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(folderFd, newName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new file gets the permissions of the regular file it replaces.
void keepMode(int folderFd, const QByteArray &name, int fd) {
    // The mode 0666 at creation is cut down by the umask, whereas fchmod() sets the old bits
    // exactly.
    struct stat old {};
    if (::fstatat(folderFd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
}

QString replaceIn(int folderFd, const QByteArray &name, const QByteArray &bytes) {
    if (const QString occupied = occupiedBy(folderFd, name); !occupied.isEmpty())
        return occupied;
    QByteArray newName;
    const int fd = createNewFile(folderFd, name, newName);
    if (fd < 0)
        return systemError(errno);
    // Done before the rename, so that the file appears under its final name with its permissions
    // already set.
    keepMode(folderFd, name, fd);
    int error = DiskWrite::writeAndClose(fd, bytes);
    if (error == 0 && ::renameat(folderFd, newName.constData(), folderFd, name.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(folderFd, newName.constData(), 0);
        return systemError(error);
    }
    error = DiskWrite::sync(folderFd);
    return error == 0 ? QString() : systemError(error);
}

} // namespace

QString writeWholeFile(const QString &folder, const QString &name, const QByteArray &bytes) {
    const int folderFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return systemError(errno);
    const QString problem = replaceIn(folderFd, QFile::encodeName(name), bytes);
    ::close(folderFd);
    return problem;
}
