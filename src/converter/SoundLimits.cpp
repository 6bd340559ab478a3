/*
 * Supplies audio limits from fixed tables keyed by encoder name. withUnlisted completes a set of
 * encoder details, and bitRates lists the rates for one encoder at one sample rate. Neither keeps
 * state or runs FFmpeg, so calls may come in any order. An encoder without an entry keeps its
 * details unchanged or gets an empty list.
 */
#include "SoundLimits.h"

using namespace Qt::StringLiterals;

namespace SoundLimits {

EncoderDetails withUnlisted(const QString &encoder, EncoderDetails details) {
    // Limits go only to an encoder known to be present, and only into a list that is still empty,
    // so whatever FFmpeg named itself wins.
    if (!details.isPresent())
        return details;
    // Flash's ADPCM takes the three Flash rates; G.726 and id's RoQ take one
    // rate each; FFmpeg's own Vorbis encoder writes stereo only.
    if (encoder == u"adpcm_swf"_s && details.sampleRates.isEmpty())
        details.sampleRates = {44100, 22050, 11025};
    if (encoder == u"g726"_s && details.sampleRates.isEmpty())
        details.sampleRates = {8000};
    if (encoder == u"g726"_s && details.channelCounts.isEmpty())
        details.channelCounts = {1};
    if (encoder == u"roq_dpcm"_s && details.sampleRates.isEmpty())
        details.sampleRates = {22050};
    if (encoder == u"vorbis"_s && details.channelCounts.isEmpty())
        details.channelCounts = {2};
    return details;
}

// The products are whole kbit/s: G.726 at 8000 Hz gives 16, 24, 32 and 40.
QList<int> bitRates(const QString &encoder, int sampleRate) {
    // G.726 codes each sample in 2 to 5 bits.
    if (encoder == u"g726"_s)
        return {2 * sampleRate / 1000, 3 * sampleRate / 1000, 4 * sampleRate / 1000,
                5 * sampleRate / 1000};
    const bool mpeg1 = sampleRate >= 32000;
    // A rate of 0 or less sets neither flag, so it gets the same table as 16000 to 31999 Hz.
    const bool mpeg25 = sampleRate > 0 && sampleRate < 16000;
    if (encoder == u"mp2"_s || encoder == u"libtwolame"_s) {
        if (mpeg1)
            return {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    if (encoder == u"libmp3lame"_s || encoder == u"libshine"_s) {
        if (mpeg1)
            return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        if (mpeg25)
            return {8, 16, 24, 32, 40, 48, 56, 64};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    return {};
}

} // namespace SoundLimits
