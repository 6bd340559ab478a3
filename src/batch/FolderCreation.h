#pragma once

#include "FolderWalk.h"

#include <QString>

// Creates the folder and its parents; the reason when that fails, else an
// empty text.
QString createFolder(const QString &folder);

// The folder `below` the output folder `root` ("Artist/Album"), made where
// it is missing and open: the root as its path says, with its parents, then
// each folder below it relative to the one above, never through a link
// (FolderWalk).
FolderWalk createFolderBelow(const QString &root, const QString &below);
