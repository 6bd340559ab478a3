/*
 * Judges a path by its resolved target, first by whether it is a regular file, then by its folder.
 */
#include "FileReach.h"

#include "FileKind.h"

#include <sys/stat.h>

namespace FileReach {

Verdict of(const QByteArray &path, const QByteArray &realFolder) {
    struct stat own {};
    // lstat does not follow a final link, so a dangling one goes on to the checks below.
    if (::lstat(path.constData(), &own) != 0)
        return Verdict::Allowed;
    // A link that leads nowhere is no file either.
    const QByteArray real = realPath(path);
    struct stat status {};
    if (real.isEmpty() || ::stat(real.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return Verdict::NotAFile;
    // The closing slash keeps /a/b from matching /a/bc/x.
    const QByteArray inside =
        realFolder.endsWith('/') ? realFolder : QByteArray(realFolder).append('/');
    return !realFolder.isEmpty() && real.startsWith(inside) ? Verdict::Allowed : Verdict::Outside;
}

} // namespace FileReach
