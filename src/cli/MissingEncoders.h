#pragma once

#include "OutputProfile.h"

#include <QString>

class FfmpegCapabilities;

// The encoder a profile needs that this FFmpeg lacks, with no stand-in the
// converter could take, or an empty text. A stream copy needs no encoder.
QString missingEncoder(const OutputProfile &profile, FfmpegCapabilities &capabilities);

// What the FFmpeg the converter will use can write, found as the converter
// finds it: from FFmpeg's libraries when that FFmpeg runs on them, or else
// each question asked at most once and only when first needed.
FfmpegCapabilities &installedEncoders();
