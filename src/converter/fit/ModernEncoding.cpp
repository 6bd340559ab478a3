#include "ModernEncoding.h"

using namespace Qt::StringLiterals;

namespace ModernEncoding {

bool isModern(const QString &encoder) {
    static const QStringList modern = {u"libx264"_s, u"libx265"_s, u"libsvtav1"_s, u"libvpx-vp9"_s,
                                       u"libaom-av1"_s};
    return modern.contains(encoder);
}

QStringList constantQuality(const QString &encoder, const QString &value) {
    QStringList arguments{u"-crf"_s, value};
    if (encoder == u"libvpx-vp9"_s || encoder == u"libaom-av1"_s)
        arguments << u"-b:v"_s << u"0"_s;
    return arguments;
}

QStringList encoderSettings(const QString &encoder) {
    QStringList arguments;
    // On 8-bit 4:2:0 pictures x264 writes High profile by itself, and picks
    // the level from the picture size and rate: what phones, browsers and
    // TVs decode. Forcing a profile would break the older device presets.
    // x265 reports every frame on standard error unless told not to.
    if (encoder == u"libx265"_s)
        arguments << u"-x265-params"_s << u"log-level=error"_s;
    // The libvpx and libaom defaults are the slowest, best-compressing
    // settings; these speeds lose little and run several times faster.
    if (encoder == u"libvpx-vp9"_s)
        arguments << u"-deadline"_s << u"good"_s << u"-cpu-used"_s << u"4"_s << u"-row-mt"_s
                  << u"1"_s;
    if (encoder == u"libaom-av1"_s)
        arguments << u"-cpu-used"_s << u"6"_s << u"-row-mt"_s << u"1"_s;
    return arguments;
}

QStringList audioEncoderSettings(const QString &encoder) {
    if (encoder == u"libopus"_s)
        return {u"-af"_s, u"aformat=channel_layouts=7.1|6.1|5.1|5.0|quad|3.0|stereo|mono"_s};
    return {};
}

} // namespace ModernEncoding
