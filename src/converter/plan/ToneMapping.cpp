/*
 * Builds option text for FFmpeg from a stream's colour data: a filter chain that turns HDR into
 * 8-bit BT.709, or x265 parameters that carry the HDR10 light levels along. Nothing is run and no
 * state is kept.
 */
#include "ToneMapping.h"

#include <QList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// x265's units: chromaticity in 0.00002, luminance in 0.0001 cd/m².
QString chromaticity(const double (&xy)[2]) {
    // 0.00002 is 1/50000, so a white point of 0.3127, 0.3290 becomes "(15635,16450)".
    return u"(%1,%2)"_s.arg(std::lround(xy[0] * 50000)).arg(std::lround(xy[1] * 50000));
}

} // namespace

namespace ToneMapping {

QStringList neededFilters() {
    return {u"zscale"_s, u"tonemap"_s};
}

// zscale reads the source's tags from the frames; those the listing gives
// are stated, in case the frames lack them.
QStringList filters(const MediaColour &source) {
    static const QList<QByteArray> unstated = {"", "unknown", "reserved", "unspecified"};
    // The transfer goes in unchecked, unlike the tags below, so the source must name one.
    QString linear = u"zscale=tin="_s + QString::fromLatin1(source.transfer);
    if (!unstated.contains(source.primaries))
        linear += u":pin="_s + QString::fromLatin1(source.primaries);
    if (!unstated.contains(source.matrix))
        linear += u":min="_s + QString::fromLatin1(source.matrix);
    if (!source.range.isEmpty())
        linear += u":rin="_s + QString::fromLatin1(source.range);
    // The order matters: tonemap needs linear light in floating point, so the BT.709 curve, matrix
    // and limited range come after it, and the cut to 8 bits last, where it costs the least
    // precision.
    return {linear + u":t=linear:npl=100"_s,
            u"format=gbrpf32le"_s,
            u"zscale=p=bt709"_s,
            u"tonemap=tonemap=hable:desat=0"_s,
            u"zscale=t=bt709:m=bt709:r=tv"_s,
            u"format=yuv420p"_s};
}

QString x265LightLevels(const MediaLightLevels &levels) {
    QStringList parameters;
    if (levels.hasMasteringDisplay)
        parameters << u"master-display=G%1B%2R%3WP%4L(%5,%6)"_s.arg(chromaticity(levels.green))
                          .arg(chromaticity(levels.blue))
                          .arg(chromaticity(levels.red))
                          .arg(chromaticity(levels.whitePoint))
                          .arg(std::lround(levels.maxLuminance * 10000))
                          .arg(std::lround(levels.minLuminance * 10000));
    // The average is written only along with a content light level above 0.
    if (levels.maxContentLight > 0)
        parameters
            << u"max-cll=%1,%2"_s.arg(levels.maxContentLight).arg(levels.maxFrameAverageLight);
    if (!parameters.isEmpty())
        parameters << u"hdr10=1"_s;
    return parameters.join(u':');
}

} // namespace ToneMapping
