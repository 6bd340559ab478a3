#pragma once

#include "OutputProfile.h"

#include <QString>

// Writes a profile as a file into the user's profile folder (created when
// missing). A file there that already holds a profile of the same name is
// replaced; otherwise a new file is named after the profile. Returns the
// path written, or an empty text and the reason in `error`.
QString writeUserProfile(const OutputProfile &profile, const QString &folder, QString &error);
