#include "TemporaryOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView prefix = ".tmc";
constexpr QByteArrayView randomPart = "XXXXXX";
constexpr long defaultNameMax = 255;

// What FFmpeg reads the container from: the text after the name's last dot.
QByteArray extensionOf(QByteArrayView name) {
    const QByteArrayView last = name.sliced(name.lastIndexOf('/') + 1);
    const qsizetype dot = last.lastIndexOf('.');
    return dot < 0 ? QByteArray() : last.sliced(dot + 1).toByteArray();
}

// File systems that cannot flush (some network and FUSE ones) say so; that
// is no failure of this file.
bool cannotFlush(int error) {
    return error == EINVAL || error == ENOTSUP || error == ENOSYS || error == EROFS;
}

int flush(const QByteArray &path, int flags) {
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 || cannotFlush(errno) ? 0 : errno;
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    return error;
}

} // namespace

TemporaryOutput::TemporaryOutput(const QByteArray &target, QByteArrayView nameGiven)
    : m_target(target), m_nameGiven(nameGiven.toByteArray()) {}

TemporaryOutput::~TemporaryOutput() {
    remove();
}

QByteArray TemporaryOutput::nameTemplate(const QByteArray &target, QByteArrayView nameGiven,
                                         long nameMax) {
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.startsWith('/') ? QByteArray() : QByteArrayLiteral("./");
    name += target.first(slash + 1);
    name += prefix;
    name += randomPart;
    const QByteArray extension = extensionOf(nameGiven);
    if (!extension.isEmpty() &&
        prefix.size() + randomPart.size() + 1 + extension.size() <= nameMax) {
        name += '.';
        name += extension;
    }
    return name;
}

int TemporaryOutput::create() {
    long nameMax = ::pathconf(folder().constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = defaultNameMax;
    QByteArray name = nameTemplate(m_target, m_nameGiven, nameMax);
    // The extension has no dot, so the last ".tmc" is the one just added.
    const int suffixLength =
        int(name.size() - name.lastIndexOf(prefix) - prefix.size() - randomPart.size());
    const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
    if (fd < 0)
        return errno;
    m_path = name;
    m_exists = true;
    copyOwnerAndMode(fd);
    ::close(fd);
    return 0;
}

QByteArray TemporaryOutput::folder() const {
    const qsizetype slash = m_target.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : m_target.first(slash);
}

QByteArray TemporaryOutput::fileName() const {
    return m_path.sliced(m_path.lastIndexOf('/') + 1);
}

// mkstemps makes the file private; give it the owner and mode of the file it
// is going to replace, or the mode a new file would get.
void TemporaryOutput::copyOwnerAndMode(int fd) const {
    struct stat existing {};
    if (::stat(m_target.constData(), &existing) == 0) {
        // Only a privileged run can give the file away; otherwise this is
        // refused and the file stays ours, as a new file would.
        [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
        ::fchmod(fd, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

qint64 TemporaryOutput::size() const {
    struct stat info {};
    if (!m_exists || ::stat(m_path.constData(), &info) != 0)
        return -1;
    return qint64(info.st_size);
}

QByteArray TemporaryOutput::commit() {
    if (const int error = flush(m_path, O_RDONLY))
        return std::strerror(error);
    struct stat now {};
    if (::lstat(m_target.constData(), &now) == 0 && !S_ISREG(now.st_mode))
        return QByteArrayLiteral("it is no longer a regular file");
    if (::rename(m_path.constData(), m_target.constData()) != 0)
        return std::strerror(errno);
    m_exists = false;
    if (const int error = flush(folder(), O_RDONLY | O_DIRECTORY)) {
        QByteArray reason(
            "the new file is in place, but its folder could not be flushed to disk: ");
        reason.append(std::strerror(error));
        return reason;
    }
    return {};
}

void TemporaryOutput::remove() {
    if (!m_exists)
        return;
    ::unlink(m_path.constData());
    m_exists = false;
}
