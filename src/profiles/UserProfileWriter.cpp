#include "UserProfileWriter.h"

#include "BoundedFileRead.h"
#include "ProfileFile.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The name of the folder's file that holds a readable profile of that name.
QString fileHolding(const QDir &folder, const QString &name) {
    for (const QString &entry :
         folder.entryList({u"*.json"_s}, QDir::Files | QDir::System, QDir::Name)) {
        const BoundedRead file = readBoundedFile(folder.filePath(entry));
        if (!file.bytes)
            continue;
        const ProfileFileReading reading = readProfileFile(*file.bytes);
        if (reading.profile && reading.profile->name == name)
            return entry;
    }
    return {};
}

// A file name from the profile name: letters, digits and a few harmless
// signs kept, anything else (separators, control characters) made '_'.
QString fileStem(const QString &name) {
    QString stem;
    for (const QChar c : name)
        stem += c.isLetterOrNumber() || QStringView(u" -_+()").contains(c) ? c : u'_';
    stem = stem.trimmed();
    return stem.isEmpty() ? u"profile"_s : stem;
}

// A name that nothing in the folder has, not even a dangling link.
QString freeFileName(const QDir &folder, const QString &name) {
    const QString stem = fileStem(name);
    QString entry = stem + u".json"_s;
    for (int n = 2;
         QFileInfo(folder.filePath(entry)).isSymLink() || QFileInfo::exists(folder.filePath(entry));
         ++n)
        entry = u"%1 (%2).json"_s.arg(stem).arg(n);
    return entry;
}

} // namespace

QString writeUserProfile(const OutputProfile &profile, const QString &folder, QString &error) {
    if (const QString problem = profileNameProblem(profile.name); !problem.isEmpty()) {
        error = problem;
        return {};
    }
    if (!QDir().mkpath(folder)) {
        error = u"cannot create the folder %1"_s.arg(folder);
        return {};
    }
    const QDir dir(folder);
    QString entry = fileHolding(dir, profile.name);
    if (entry.isEmpty())
        entry = freeFileName(dir, profile.name);
    const QString path = dir.filePath(entry);
    if (const QString problem = writeWholeFile(folder, entry, profileFileText(profile));
        !problem.isEmpty()) {
        error = u"cannot write %1: %2"_s.arg(path, problem);
        return {};
    }
    return path;
}
