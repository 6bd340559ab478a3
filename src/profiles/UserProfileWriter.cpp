#include "UserProfileWriter.h"

#include "ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// The file of the folder that holds a readable profile of that name.
QString fileHolding(const QDir &folder, const QString &name) {
    for (const QString &entry : folder.entryList({u"*.json"_s}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const ProfileFileReading reading = readProfileFile(file.readAll());
        if (reading.profile && reading.profile->name == name)
            return file.fileName();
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

QString freeFileName(const QDir &folder, const QString &name) {
    const QString stem = fileStem(name);
    QString path = folder.filePath(stem + u".json"_s);
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(u"%1 (%2).json"_s.arg(stem).arg(n));
    return path;
}

} // namespace

QString writeUserProfile(const OutputProfile &profile, const QString &folder, QString &error) {
    if (!QDir().mkpath(folder)) {
        error = u"cannot create the folder %1"_s.arg(folder);
        return {};
    }
    const QDir dir(folder);
    QString path = fileHolding(dir, profile.name);
    if (path.isEmpty())
        path = freeFileName(dir, profile.name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(profileFileText(profile)) < 0 ||
        !file.commit()) {
        error = u"cannot write %1: %2"_s.arg(path, file.errorString());
        return {};
    }
    return path;
}
