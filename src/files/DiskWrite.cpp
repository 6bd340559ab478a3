/*
 * Hands errors back as return values, so that callers need not read errno, which a later call may
 * overwrite. writeAndClose() runs the other two in order and closes the descriptor even after a
 * failure, keeping the first error.
 */
#include "DiskWrite.h"

#include <cerrno>
#include <unistd.h>

namespace {

bool cannotFlush(int error) {
    return error == EINVAL || error == ENOTSUP || error == ENOSYS || error == EROFS;
}

} // namespace

namespace DiskWrite {

int writeAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // No progress and no error would repeat this loop forever, so it ends as an I/O error.
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

int sync(int fd) {
    return ::fsync(fd) == 0 || cannotFlush(errno) ? 0 : errno;
}

int writeAndClose(int fd, QByteArrayView bytes) {
    int error = writeAll(fd, bytes);
    if (!error)
        error = sync(fd);
    // EINTR from close leaves the descriptor closed on Linux, and the data
    // is flushed already.
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    return error;
}

} // namespace DiskWrite
