/*
 * Picks the DV format whose frame rate is closer: 27.4 gives PAL, 27.5 gives NTSC.
 */
#include "DvFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

DvFormat DvFormat::nearest(FrameRate asked) {
    if (asked.isValid() && std::abs(asked.value() - 30000.0 / 1001) < std::abs(asked.value() - 25))
        return {{720, 480}, {30000, 1001}, u"yuv411p"_s, u"NTSC"_s, {48000}};
    return {{720, 576}, {25, 1}, u"yuv420p"_s, u"PAL"_s, {48000, 44100, 32000}};
}
