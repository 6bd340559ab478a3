#pragma once

#include "OutputProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

class AVC;

// The name of the entry whose values come from the advanced panel.
inline QString customFormatName() {
    return QStringLiteral("Custom Format");
}

// The 29 built-in profiles in display order, "Custom Format" first.
const QList<OutputProfile> &builtinProfiles();
bool isBuiltinProfile(const QString &name);

// The whole catalogue in display order: the built-ins, then the shipped
// profile files in file-name order, then the user's profile files by name.
// The files are read at the first call; each skipped file gets one line
// on standard error.
const QList<OutputProfile> &outputProfiles();

// Whether a built-in or a shipped profile file has that name.
bool isProgramProfile(const QString &name);

// One line ("<file>: <reason>") for each profile file that was skipped.
QStringList profileFileProblems();

// The catalogue's profile names in display order.
QStringList profileDisplayNames();

// The entry whose name equals `name` exactly (case-sensitive, nothing
// trimmed, no partial match), or nullptr.
const OutputProfile *findProfile(const QString &name);

// Writes the entry's assignments, and its choices of tracks when it has
// any, into the job. Settings the entry does not list keep whatever the job
// holds.
void applyProfile(const OutputProfile &profile, AVC &job);
