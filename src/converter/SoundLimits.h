#pragma once

#include "EncoderDetails.h"

#include <QList>
#include <QString>

// Limits of audio encoders that FFmpeg does not list in its description of
// the encoder but checks when the encoder starts.
namespace SoundLimits {

// The details with the limits FFmpeg leaves out filled in.
EncoderDetails withUnlisted(const QString &encoder, EncoderDetails details);

// The bit rates (kbit/s) the encoder takes at this sample rate, or empty
// for any. MPEG audio has a fixed table of rates for each sample rate;
// G.726 codes each sample in 2 to 5 bits.
QList<int> bitRates(const QString &encoder, int sampleRate);

} // namespace SoundLimits
