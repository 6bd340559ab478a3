#pragma once

#include <QByteArray>
#include <QList>

#include <sys/stat.h>

// One name in a folder and what that name itself is: a link is not
// followed.
struct FolderEntry {
    QByteArray name; // raw bytes, as the file system holds them
    struct stat status {};
};

// What an open folder holds, read through its descriptor, so that every
// name is seen as it is, whether it is text or not.
namespace FolderListing {

// Every entry but "." and "..", sorted by name; nothing when the folder
// cannot be read.
QList<FolderEntry> entries(int folder);
// Opens the folder `name` in `folder` for reading, never through a link;
// the descriptor (closed on exec), or -1 with errno set.
int openFolder(int folder, const QByteArray &name);

} // namespace FolderListing
