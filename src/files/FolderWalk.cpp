/*
 * Walks from a root to a folder below it, holding one open descriptor at a time and opening the
 * next name relative to it. The path text is built alongside only for messages; no folder below
 * the root is opened by it. The result holds either the last folder or a problem.
 */
#include "FolderWalk.h"

#include "FileKind.h"

#include <QList>

#include <cerrno>
#include <cstring>

namespace {

// Keeps a root of "/" from giving "//Music".
QByteArray joined(const QByteArray &folder, const QByteArray &name) {
    return folder.endsWith('/') ? QByteArray(folder + name) : QByteArray(folder + '/' + name);
}

// What stands at `name` in place of a folder: a link, something else, or,
// when nothing is wrong with it, the system's reason.
FolderWalk stopped(const FolderDescriptor &parent, const QByteArray &name, const QByteArray &path,
                   int error) {
    FolderWalk walk;
    struct stat info {};
    // Looked up only after the open failed, to word the reason; error stays 0 in this branch.
    if (parent.lookUp(name, info) && !S_ISDIR(info.st_mode)) {
        const QString kind = specialFileKind(info.st_mode);
        walk.problem = path + " is " +
                       (S_ISLNK(info.st_mode) ? QByteArray("a link")
                        : kind.isEmpty()      ? QByteArray("a file")
                                              : kind.toUtf8()) +
                       ", not a folder";
        return walk;
    }
    walk.error = error;
    walk.problem = path + ": " + std::strerror(error);
    return walk;
}

} // namespace

FolderWalk FolderWalk::to(const QByteArray &root, const QByteArray &below, bool create) {
    const QByteArray rootPath = root.isEmpty() ? QByteArrayLiteral(".") : root;
    auto folder = std::make_unique<FolderDescriptor>(rootPath);
    if (const int error = folder->error()) {
        FolderWalk walk;
        walk.error = error;
        walk.problem = rootPath + ": " + std::strerror(error);
        return walk;
    }
    QByteArray path = rootPath;
    // Empty names and "." are skipped, so "Artist//./Album" visits Artist, then Album.
    for (const QByteArray &name : below.split('/')) {
        if (name.isEmpty() || name == ".")
            continue;
        path = joined(path, name);
        if (name == "..") {
            FolderWalk walk;
            walk.problem = path + " leads out of " + rootPath;
            return walk;
        }
        // Passes when a link is already there; the open that follows refuses it.
        if (const int error = create ? folder->makeFolder(name) : 0) {
            FolderWalk walk;
            walk.error = error;
            walk.problem = "Cannot create the folder " + path + ": " + std::strerror(error);
            return walk;
        }
        auto next = std::make_unique<FolderDescriptor>(*folder, name);
        if (const int error = next->error())
            return stopped(*folder, name, path, error);
        // Closes the folder above, which must stay open until `next` has been opened through it.
        folder = std::move(next);
    }
    FolderWalk walk;
    walk.folder = std::move(folder);
    return walk;
}
