#pragma once

#include <QString>

// The folder of the profile files shipped with the program, found from the
// program's own folder: "../share/trellin-media-converter/profiles" in the
// build tree (programs in bin/), "../../share/…" when installed (programs
// in libexec/trellin-media-converter/). Empty when neither exists.
QString shippedProfileFolder(const QString &applicationFolder);

// The user's profile folder: $XDG_DATA_HOME/trellin-media-converter/profiles,
// with ~/.local/share when XDG_DATA_HOME is unset or not absolute.
QString userProfileFolder();
