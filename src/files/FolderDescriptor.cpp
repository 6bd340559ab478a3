/*
 * Keeps one directory descriptor open for the object's life and resolves names against it with the
 * *at() system calls. A constructor that fails leaves m_fd at -1 and the reason in m_error, so
 * check error() before using the other methods. Failures are told in different ways: as a returned
 * errno value, as errno behind -1 or false, or, in remove, not at all.
 */
#include "FolderDescriptor.h"

#include "DiskWrite.h"

#include <QRandomGenerator>
#include <QStringBuilder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int attempts = 100;

QByteArray randomLetters() {
    static constexpr QByteArrayView letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray text(6, Qt::Uninitialized);
    for (char &c : text)
        c = letters[QRandomGenerator::system()->bounded(int(letters.size()))];
    return text;
}

} // namespace

FolderDescriptor::FolderDescriptor(const QByteArray &path)
    : m_fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd < 0)
        m_error = errno;
}

FolderDescriptor::FolderDescriptor(const FolderDescriptor &parent, const QByteArray &name)
    : m_fd(::openat(parent.m_fd, name.constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
    if (m_fd < 0)
        m_error = errno;
}

FolderDescriptor::~FolderDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int FolderDescriptor::createUnique(QByteArrayView prefix, QByteArrayView suffix, mode_t mode,
                                   QByteArray &name) const {
    // Only a name already taken is worth new letters; another error, such as a full disk, ends the
    // loop at once. After 100 collisions errno is still EEXIST for the caller.
    for (int i = 0; i < attempts; ++i) {
        const QByteArray candidate = prefix % randomLetters() % suffix;
        const int fd = ::openat(m_fd, candidate.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool FolderDescriptor::lookUp(const QByteArray &name, struct stat &info) const {
    return ::fstatat(m_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderDescriptor::holds(const QByteArray &name, int fd) const {
    struct stat named {};
    struct stat open {};
    // Inode numbers are unique only within one file system, so the device must match too.
    return lookUp(name, named) && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

int FolderDescriptor::rename(const QByteArray &from, const QByteArray &to) const {
    return ::renameat(m_fd, from.constData(), m_fd, to.constData()) == 0 ? 0 : errno;
}

void FolderDescriptor::remove(const QByteArray &name) const {
    ::unlinkat(m_fd, name.constData(), 0);
}

int FolderDescriptor::makeFolder(const QByteArray &name) const {
    // EEXIST says nothing about what stands there, so the caller must still open the name as a
    // folder.
    return ::mkdirat(m_fd, name.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

int FolderDescriptor::sync() const {
    return DiskWrite::sync(m_fd);
}
