/*
 * Fills one plain value object with fixed starting choices for the advanced panel. Numbers are
 * kept as texts, so "29.97" stays exactly as written, and of the mono and stereo pair just one is
 * on.
 */
#include "FirstStartValues.h"

CustomFormatValues firstStartCustomFormat() {
    CustomFormatValues values;
    values.extension = QStringLiteral(".avi");
    values.resolution = QStringLiteral("320x240");
    values.frameRate = QStringLiteral("29.97");
    // The stored defaults carry no unit letter, unlike the list entries.
    values.videoBitrate = QStringLiteral("360");
    values.videoCodec = QStringLiteral("mpeg4");
    values.mono = false;
    values.stereo = true;
    values.audioBitrate = QStringLiteral("128");
    values.audioSamples = QStringLiteral("44100");
    values.audioCodec = QStringLiteral("mp2");
    values.maintainQuality = false;
    values.interlace = false;
    return values;
}
