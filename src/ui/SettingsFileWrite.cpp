#include "SettingsFileWrite.h"

#include "BoundedFileRead.h"
#include "WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

QVariantMap valuesOf(const QSettings &settings) {
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The present values of the file with the changes on top, as QSettings
// writes them into `scratchFile`; the values in `values`.
QString stage(const QString &fileName, const QList<QPair<QString, QString>> &changes,
              const QString &scratchFile, QVariantMap &values) {
    values = valuesOf(QSettings(fileName, QSettings::NativeFormat));
    for (const auto &[key, text] : changes)
        values.insert(key, text);
    QSettings staged(scratchFile, QSettings::NativeFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        staged.setValue(it.key(), it.value());
    staged.sync();
    return staged.status() == QSettings::NoError ? QString() : u"it cannot be written"_s;
}

} // namespace

QString writeSettingsFile(const QString &fileName, const QList<QPair<QString, QString>> &changes) {
    const QFileInfo file(fileName);
    if (!QDir().mkpath(file.path()))
        return u"cannot create the folder %1"_s.arg(file.path());
    const QTemporaryDir scratch(file.path() + u"/.settings-XXXXXX"_s);
    if (!scratch.isValid())
        return scratch.errorString();
    QVariantMap values;
    if (const QString problem = stage(fileName, changes, scratch.filePath(u"staged"_s), values);
        !problem.isEmpty())
        return problem;
    // Read back under a name QSettings has not seen, so that it reads the
    // disk and not what it remembers having written.
    const BoundedRead text = readBoundedFile(scratch.filePath(u"staged"_s));
    if (!text.bytes)
        return text.problem;
    if (const QString problem = writeWholeFile(scratch.path(), u"check"_s, *text.bytes);
        !problem.isEmpty())
        return problem;
    if (valuesOf(QSettings(scratch.filePath(u"check"_s), QSettings::NativeFormat)) != values)
        return u"it could not be written whole"_s;
    return writeWholeFile(file.path(), file.fileName(), *text.bytes);
}
