#include "ProfileFileSet.h"

#include "ProfileFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QStringList profileFiles(const QString &folder) {
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name :
         dir.entryList({u"*.json"_s}, QDir::Files | QDir::Readable, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

// The folder's profiles in file-name order; a refused file adds a line to
// `problems`, a profile read adds its name to `taken`.
QList<OutputProfile> readFolder(const QString &folder, QStringList &taken, QStringList &problems) {
    QList<OutputProfile> read;
    for (const QString &path : profileFiles(folder)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problems.append(u"%1: cannot be read: %2"_s.arg(path, file.errorString()));
            continue;
        }
        ProfileFileReading reading = readProfileFile(file.readAll());
        if (!reading.profile) {
            problems.append(u"%1: %2"_s.arg(path, reading.problem));
            continue;
        }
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
    set.shippedCount = set.profiles.size();
    QList<OutputProfile> user = readFolder(userFolder, taken, set.problems);
    std::stable_sort(user.begin(), user.end(), [](const OutputProfile &a, const OutputProfile &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    set.profiles += user;
    return set;
}
