#include "SoundLimits.h"

#include "NearestValue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SoundLimits {

namespace {

QList<int> mpegAudioRates(const QString &encoder, int sampleRate) {
    const bool mpeg1 = sampleRate >= 32000;
    const bool mpeg25 = sampleRate < 16000;
    if (encoder == u"mp2"_s || encoder == u"libtwolame"_s) {
        if (mpeg1)
            return {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    if (mpeg1)
        return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    if (mpeg25)
        return {8, 16, 24, 32, 40, 48, 56, 64};
    return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
}

// libvorbis' managed bit rates per channel, from its set-up tables: the
// highest rate for each band of sample rates.
int vorbisMaxPerChannel(int sampleRate, int channels) {
    if (sampleRate <= 8000)
        return 42;
    if (sampleRate <= 11025)
        return 44;
    if (sampleRate <= 24000)
        return 86;
    if (sampleRate <= 32000)
        return 190;
    return channels == 1 ? 240 : 250;
}

} // namespace

EncoderDetails withUnlisted(const QString &encoder, EncoderDetails details) {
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

int fitBitRate(const QString &encoder, int kbps, int sampleRate, int channels) {
    if (encoder == u"mp2"_s || encoder == u"libtwolame"_s || encoder == u"libmp3lame"_s ||
        encoder == u"libshine"_s)
        return NearestValue::number(kbps, mpegAudioRates(encoder, sampleRate));
    if (encoder == u"g726"_s)
        return NearestValue::number(kbps, {2 * sampleRate / 1000, 3 * sampleRate / 1000,
                                           4 * sampleRate / 1000, 5 * sampleRate / 1000});
    // Vorbis' and Opus' ranges depend on the channels, which FFmpeg takes
    // from the source when the command line gives none.
    if (channels <= 0)
        return kbps;
    if (encoder == u"libvorbis"_s)
        return std::min(kbps, vorbisMaxPerChannel(sampleRate, channels) * channels);
    if (encoder == u"libopus"_s)
        return std::clamp(kbps, 6, 256 * channels);
    return kbps;
}

} // namespace SoundLimits
