#include "TemporaryOutput.h"

#include "DiskWrite.h"
#include "OutputDestination.h"

#include <QStringBuilder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView prefix = ".tmc";
constexpr qsizetype randomLength = 6;
constexpr long defaultNameMax = 255;

// What FFmpeg reads the container from: the text after the name's last dot.
QByteArray extensionOf(QByteArrayView name) {
    const QByteArrayView last = name.sliced(name.lastIndexOf('/') + 1);
    const qsizetype dot = last.lastIndexOf('.');
    return dot < 0 ? QByteArray() : last.sliced(dot + 1).toByteArray();
}

// The name's ending: the given name's extension when the whole name fits.
QByteArray suffixFor(QByteArrayView nameGiven, long nameMax) {
    const QByteArray extension = extensionOf(nameGiven);
    if (extension.isEmpty() || prefix.size() + randomLength + 1 + extension.size() > nameMax)
        return {};
    return '.' + extension;
}

// How another program reaches a name in an open folder: through the
// folder's descriptor, when this system shows descriptors as paths.
QByteArray pathThrough(int folder, const QByteArray &folderPath, const QByteArray &name) {
    if (::access("/proc/self/fd", X_OK) == 0)
        return "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
    // Otherwise by the folder's path, behind "./" when it is relative.
    const QByteArray lead = folderPath.startsWith('/') ? QByteArray() : QByteArrayLiteral("./");
    return lead + (folderPath == "/" ? QByteArray() : folderPath) + '/' + name;
}

} // namespace

TemporaryOutput::TemporaryOutput(const OutputDestination &destination)
    : m_folderPath(destination.folderPath()), m_targetName(destination.name()),
      m_nameGiven(destination.given()), m_folder(destination.folder()) {}

TemporaryOutput::~TemporaryOutput() {
    remove();
    close();
}

int TemporaryOutput::create() {
    long nameMax = ::fpathconf(m_folder->descriptor(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = defaultNameMax;
    m_fd = m_folder->createUnique(prefix, suffixFor(m_nameGiven, nameMax), 0600, m_name);
    if (m_fd < 0)
        return errno;
    m_exists = true;
    m_path = pathThrough(m_folder->descriptor(), m_folderPath, m_name);
    copyOwnerAndMode();
    return 0;
}

int TemporaryOutput::folderDescriptor() const {
    return m_folder->descriptor();
}

// The file is created private; give it the owner and mode of the file it
// is going to replace, or the mode a new file would get. A link there is
// replaced as it stands: the file it leads to lends nothing.
void TemporaryOutput::copyOwnerAndMode() const {
    struct stat existing {};
    if (m_folder->lookUp(m_targetName, existing) && S_ISREG(existing.st_mode)) {
        // Only a privileged run can give the file away; otherwise this is
        // refused and the file stays ours, as a new file would.
        [[maybe_unused]] const int owned = ::fchown(m_fd, existing.st_uid, existing.st_gid);
        ::fchmod(m_fd, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
}

qint64 TemporaryOutput::size() const {
    struct stat info {};
    if (!m_exists || ::fstat(m_fd, &info) != 0)
        return -1;
    return qint64(info.st_size);
}

bool TemporaryOutput::fileSystemIsFull() const {
    struct statvfs info {};
    return m_exists && ::fstatvfs(m_fd, &info) == 0 && info.f_bavail == 0;
}

QByteArray TemporaryOutput::commit() {
    if (const int error = DiskWrite::sync(m_fd))
        return std::strerror(error);
    if (!m_folder->holds(m_name, m_fd))
        return QByteArrayLiteral("its temporary file was replaced during the conversion");
    struct stat now {};
    if (m_folder->lookUp(m_targetName, now) && !S_ISREG(now.st_mode) && !S_ISLNK(now.st_mode))
        return QByteArrayLiteral("it is no longer a regular file");
    if (const int error = m_folder->rename(m_name, m_targetName))
        return std::strerror(error);
    m_exists = false;
    close();
    if (const int error = m_folder->sync()) {
        QByteArray reason(
            "the new file is in place, but its folder could not be flushed to disk: ");
        reason.append(std::strerror(error));
        return reason;
    }
    return {};
}

// The name is removed at every call until the file is committed: an FFmpeg
// that a stop reaches before it has opened the file creates it anew, so the
// name is removed once more when FFmpeg has ended.
void TemporaryOutput::remove() {
    if (m_exists)
        m_folder->remove(m_name);
}

void TemporaryOutput::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
