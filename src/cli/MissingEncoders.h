#pragma once

#include "OutputProfile.h"

#include <QString>

class EncoderCatalogue;

// The encoder a profile needs that this FFmpeg lacks, with no stand-in the
// converter could take, or an empty text. A stream copy needs no encoder.
QString missingEncoder(const OutputProfile &profile, EncoderCatalogue &catalogue);

// The encoders of the FFmpeg the converter will use, asked at most once and
// only when first needed.
EncoderCatalogue &installedEncoders();
