#pragma once

#include "FolderDescriptor.h"

#include <QByteArray>

#include <memory>

// A folder below a root, reached one name at a time: each folder is opened
// relative to the one above it and never through a link, so that a link put
// in place of any folder on the way, before a run or while it goes on, is
// refused and never leads elsewhere. The root itself is opened by its path,
// links and all: it is the folder the user named.
struct FolderWalk {
    std::unique_ptr<FolderDescriptor> folder; // the last folder, open; null when the walk stopped
    // Why it stopped, naming the folder ("OUT/Album is a link, not a folder").
    QByteArray problem;
    // The errno value when the system failed it; 0 when a name on the way
    // is there but no folder.
    int error = 0;

    // `below`: the names of the folders below `root`, joined by '/'
    // ("Artist/Album"); empty for the root itself, and an empty root is the
    // working folder. With `create`, a missing folder below the root is made.
    static FolderWalk to(const QByteArray &root, const QByteArray &below, bool create);
};
