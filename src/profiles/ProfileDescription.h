#pragma once

#include "OutputProfile.h"

#include <QString>

// One line that says what an entry of the catalogue makes, for its tooltip
// and for `--list-profiles --verbose`: a profile file's own "description",
// and for a built-in profile (or a file without one) words made from its
// settings: "MPEG-4 (XviD) video at 1024×768, MP3 sound at 128 kbit/s: for
// old players and DVD players with DivX".
QString profileDescription(const OutputProfile &profile);
