#include "FileCopy.h"

#include "DiskWrite.h"
#include "FileKind.h"
#include "FolderDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int fd() const { return m_fd; }
    // Hands the descriptor over, to be closed by the caller.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The source, open for reading when it is a regular file itself: a link is
// not followed, and a named pipe put in its place cannot block the run. One
// opened already (`opened`) is read through a descriptor of its own.
int openSource(const QString &path, int opened, QString &problem) {
    const int fd = opened >= 0 ? ::fcntl(opened, F_DUPFD_CLOEXEC, 0)
                               : ::open(QFile::encodeName(path).constData(),
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = errno == ELOOP ? u"it is a link"_s : systemError(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        problem = systemError(errno);
    else if (!S_ISREG(info.st_mode))
        problem = u"it is %1, not a regular file"_s.arg(specialFileKind(info.st_mode));
    if (!problem.isEmpty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

FileCopy::FileCopy(const QString &source, int openSource, std::unique_ptr<FolderDescriptor> folder,
                   const QString &destination, QObject *parent)
    : FileConversion(parent), m_source(source), m_openSource(openSource),
      m_folder(std::move(folder)), m_destination(destination) {}

FileCopy::~FileCopy() = default;

void FileCopy::start() {
    if (const QString problem = copy(); !problem.isEmpty())
        Q_EMIT failed(problem);
    else
        Q_EMIT succeeded();
}

QString FileCopy::copy() const {
    QString problem;
    OpenFile source(openSource(m_source, m_openSource, problem));
    if (source.fd() < 0)
        return u"Cannot read the file: "_s + problem;
    // The new file gets the mode a new file gets; the rename replaces what
    // is at the name, a link itself, and never a folder.
    const QByteArray name = QFile::encodeName(QFileInfo(m_destination).fileName());
    QByteArray temporaryName;
    const int target = m_folder->createUnique(".tmc", {}, 0666, temporaryName);
    if (target < 0)
        return u"Cannot copy to %1: %2"_s.arg(m_destination, systemError(errno));
    problem = copyInto(source.fd(), target);
    if (problem.isEmpty()) {
        if (const int error = m_folder->rename(temporaryName, name))
            problem = u"Cannot copy to %1: %2"_s.arg(m_destination, systemError(error));
    }
    if (!problem.isEmpty()) {
        m_folder->remove(temporaryName);
        return problem;
    }
    if (const int error = m_folder->sync())
        return u"Cannot copy to %1: %2"_s.arg(m_destination, systemError(error));
    return {};
}

// Copies all of `source` into `target`, flushes and closes `target`.
QString FileCopy::copyInto(int source, int target) const {
    OpenFile written(target);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(source, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return u"Cannot read the file: "_s + systemError(errno);
        if (n == 0)
            break;
        if (const int error = DiskWrite::writeAll(target, QByteArrayView(buffer.constData(), n)))
            return u"Cannot copy to %1: %2"_s.arg(m_destination, systemError(error));
    }
    if (const int error = DiskWrite::writeAndClose(written.release(), {}))
        return u"Cannot copy to %1: %2"_s.arg(m_destination, systemError(error));
    return {};
}
