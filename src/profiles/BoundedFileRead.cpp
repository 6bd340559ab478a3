#include "BoundedFileRead.h"

#include "FileKind.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString systemReason(int error) {
    return u"cannot be read: %1"_s.arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString tooLarge() {
    return u"is larger than %1 MB"_s.arg(fileReadLimit / (1024 * 1024));
}

// The reason a file of this kind and size is not read; empty when it is.
QString statusProblem(const struct stat &info) {
    if (const QString kind = specialFileKind(info.st_mode); !kind.isEmpty())
        return u"is %1, not a regular file"_s.arg(kind);
    if (info.st_size > fileReadLimit)
        return tooLarge();
    return {};
}

BoundedRead refused(const QString &problem) {
    return {std::nullopt, problem};
}

// Reads at most one byte past the limit, so that a file that grew after the
// check is still caught.
BoundedRead readOpened(int fd) {
    QByteArray bytes(fileReadLimit + 1, Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(systemReason(errno));
        if (got == 0)
            break;
        total += got;
    }
    if (total > fileReadLimit)
        return refused(tooLarge());
    bytes.truncate(total);
    return {bytes, {}};
}

} // namespace

QString unreadableFileReason(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return systemReason(errno);
    return statusProblem(info);
}

BoundedRead readBoundedFile(const QString &path) {
    if (const QString problem = unreadableFileReason(path); !problem.isEmpty())
        return refused(problem);
    // Non-blocking, in case a FIFO took the file's place after the check.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(systemReason(errno));
    struct stat info {};
    BoundedRead read = ::fstat(fd, &info) != 0          ? refused(systemReason(errno))
                       : !statusProblem(info).isEmpty() ? refused(statusProblem(info))
                                                        : readOpened(fd);
    ::close(fd);
    return read;
}
