#pragma once

#include "ScannedFile.h"

#include <QString>

// One file of a library and where its output goes.
struct LibraryFile {
    QString path; // the root as given, then the names below it
    // Its place in the mirrored tree: the names of the folders below the
    // output folder, joined by '/' ("Artist/Album"); empty for the output
    // folder itself.
    QString outputSubfolder;
    bool copy = false; // copied as it is instead of converted
    // Where the search found it, to be opened again through the library's
    // folder; unset for a root that is a file, which is read by its path.
    ScannedFile source;
    // Why it is not read at all, when it is not: a link to a file outside
    // the library's folder. Such a file is skipped.
    QString skipReason;
    // Why it is refused without being read, when it is: a name on its path
    // that is not valid UTF-8, which no path through the programs can name.
    QString refusal;
};
