/*
 * Opens the program's native per-user settings store afresh in each helper, so a test can wipe it,
 * preset an option or look at what the window saved. Callers pass bare key names, and the Options/
 * group is put in front here. The two writers sync before returning, so the change is stored
 * before the next reader opens it.
 */
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The window's real settings file, read and written the way another run of
// the program would.

inline void clearOptions() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    settings.clear();
    settings.sync();
}

inline void storeOption(const QString &key, const QString &text) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    settings.setValue(QStringLiteral("Options/") + key, text);
    settings.sync();
}

inline QString storedOption(const QString &key) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    return settings.value(QStringLiteral("Options/") + key).toString();
}

inline bool hasStoredOption(const QString &key) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    // Tells an absent key from one stored as empty text; storedOption returns an empty string for
    // both.
    return settings.contains(QStringLiteral("Options/") + key);
}
