#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Writes the settings file `fileName` (QSettings' native format) with its
// present values and `changes` (key, text) on top, all or nothing: the new
// text is made and read back in a scratch folder beside the file, then
// replaces the file in one step. QSettings alone would replace the file by
// an empty one when the disk fills up: its final flush may fail unseen.
// Returns why it failed (the old file then stays as it was), or an empty
// text.
QString writeSettingsFile(const QString &fileName, const QList<QPair<QString, QString>> &changes);
