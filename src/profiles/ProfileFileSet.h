#pragma once

#include "OutputProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The profiles read from the profile folders, and one line for each file
// that was skipped ("<path>: <reason>").
struct ProfileFileSet {
    QList<OutputProfile> profiles;
    QStringList problems;
    qsizetype shippedCount = 0; // the first profiles, from the shipped folder
};

// Reads every *.json file of the shipped folder, in file-name order, then
// of the user's folder, listed by profile name. A file whose name repeats one
// of `takenNames` (the built-ins) or an earlier file is skipped, and so is a
// file that cannot be read, is larger than 1 MB or is no regular file (a
// FIFO or a device is never opened). A folder
// that is empty or missing adds nothing.
ProfileFileSet readProfileFolders(const QStringList &takenNames, const QString &shippedFolder,
                                  const QString &userFolder);
