/*
 * Each helper opens its own short-lived QSettings on the same user-scope store, so the tests share
 * state through that store alone; the two writers sync before returning, so a window opened next
 * finds the change, and a key that was never stored reads back as an empty string.
 */
#pragma once

#include "StoredOption.h"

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

inline void storeOption(StoredOption option, const QString &text) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    settings.setValue(storedOptionSettingsKey(option), text);
    settings.sync();
}

inline QString storedOption(StoredOption option) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                       QStringLiteral("Vexmira"));
    return settings.value(storedOptionSettingsKey(option)).toString();
}
