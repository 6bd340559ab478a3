/*
 * Collects the profiles of two folders into one list, together with a line for each file that
 * could not be used. Both folders share one list of taken names, and the shipped folder is read
 * first, so a shipped profile wins over a user's file with the same name.
 */
#include "ProfileFileSet.h"

#include "BoundedFileRead.h"
#include "ProfileFile.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QStringList profileFiles(const QString &folder) {
    // An empty path would make QDir look in the current folder.
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList paths;
    // System: also FIFOs, devices and dangling links, so that each gets its
    // line instead of vanishing.
    for (const QString &name : dir.entryList({u"*.json"_s}, QDir::Files | QDir::System, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// The folder's profiles in file-name order; a refused file adds a line to
// `problems`, a profile read adds its name to `taken`.
QList<OutputProfile> readFolder(const QString &folder, QStringList &taken, QStringList &problems) {
    QList<OutputProfile> read;
    for (const QString &path : profileFiles(folder)) {
        const BoundedRead file = readBoundedFile(path);
        if (!file.bytes) {
            problems.append(u"%1: %2"_s.arg(path, file.problem));
            continue;
        }
        ProfileFileReading reading = readProfileFile(*file.bytes);
        if (!reading.profile) {
            problems.append(u"%1: %2"_s.arg(path, reading.problem));
            continue;
        }
        // Within one folder the first file by file name keeps a disputed name. Only profiles that
        // are really added claim one.
        if (taken.contains(reading.profile->name)) {
            problems.append(
                u"%1: the name \"%2\" is already taken"_s.arg(path, reading.profile->name));
            continue;
        }
        taken.append(reading.profile->name);
        read.append(std::move(*reading.profile));
    }
    return read;
}

} // namespace

ProfileFileSet readProfileFolders(const QStringList &takenNames, const QString &shippedFolder,
                                  const QString &userFolder) {
    ProfileFileSet set;
    QStringList taken = takenNames;
    set.profiles = readFolder(shippedFolder, taken, set.problems);
    // Taken before the user's profiles are appended, so it counts shipped ones only.
    set.shippedCount = set.profiles.size();
    QList<OutputProfile> user = readFolder(userFolder, taken, set.problems);
    // Ignores case first and uses it only to break ties: "beta", "alpha", "Alpha" become "Alpha",
    // "alpha", "beta".
    std::stable_sort(user.begin(), user.end(), [](const OutputProfile &a, const OutputProfile &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    set.profiles += user;
    return set;
}
