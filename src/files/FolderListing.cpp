/*
 * Reads a folder through a descriptor the caller keeps, pairing each name with its own status.
 */
#include "FolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace FolderListing {

QList<FolderEntry> entries(int folder) {
    QList<FolderEntry> found;
    // The listing takes a descriptor of its own and closes it.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    // The duplicate shares its read position with `folder`, so without the rewind a second listing
    // would start where the first ended.
    DIR *listing = own < 0 ? nullptr : ::fdopendir(own);
    if (!listing) {
        // fdopendir takes over the descriptor only when it succeeds.
        if (own >= 0)
            ::close(own);
        return found;
    }
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        FolderEntry item{name, {}};
        // A name removed since readdir returned it is skipped too.
        if (name == "." || name == ".." ||
            ::fstatat(folder, entry->d_name, &item.status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        found.append(item);
    }
    ::closedir(listing);
    // Sorted by byte value: "Z" comes before "a".
    std::sort(found.begin(), found.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return found;
}

int openFolder(int folder, const QByteArray &name) {
    return ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace FolderListing
