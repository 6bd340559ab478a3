#pragma once

#include "capabilities/EncoderDetails.h"

#include <QString>

// Limits of audio encoders that FFmpeg does not list in its description of
// the encoder but checks when the encoder starts.
namespace SoundLimits {

// The details with the limits FFmpeg leaves out filled in.
EncoderDetails withUnlisted(const QString &encoder, EncoderDetails details);

// The bit rate (kbit/s) nearest to `kbps` that the encoder takes for this
// sample rate and channel count: MPEG audio has a fixed table of rates for
// each sample rate, G.726 codes each sample in 2 to 5 bits, Vorbis and Opus
// take a range that grows with the rate and the channels (0: not known, no
// fitting). Any other encoder takes `kbps` as it is.
int fitBitRate(const QString &encoder, int kbps, int sampleRate, int channels);

} // namespace SoundLimits
