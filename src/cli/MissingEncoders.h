#pragma once

#include "OutputProfile.h"

#include <QString>

class FfmpegCapabilities;

// The encoder a profile needs that this FFmpeg lacks, with no stand-in the
// converter could take, or an empty text. A stream copy needs no encoder.
QString missingEncoder(const OutputProfile &profile, FfmpegCapabilities &capabilities);

// What the FFmpeg the converter will use can write, asked of that FFmpeg,
// each question at most once and only when first needed. Only the
// converter reads FFmpeg's libraries, whose loading would cost this
// program about 27 ms at every start.
FfmpegCapabilities &installedEncoders();
