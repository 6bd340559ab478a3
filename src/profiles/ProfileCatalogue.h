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

// The whole catalogue in display order, "Custom Format" first.
const QList<OutputProfile> &outputProfiles();

// The 29 profile names in display order.
QStringList profileDisplayNames();

// The entry whose name equals `name` exactly (case-sensitive, nothing
// trimmed, no partial match), or nullptr.
const OutputProfile *findProfile(const QString &name);

// Writes the entry's assignments into the job. Settings the entry does not
// list keep whatever the job holds.
void applyProfile(const OutputProfile &profile, AVC &job);
