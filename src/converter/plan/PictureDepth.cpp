/*
 * Reads the sample depth from the digits at the end of FFmpeg's pixel format name; a name that
 * fits none of the three patterns counts as 8 bits, and outputBits() applies the same reading to
 * what an encoder takes.
 */
#include "PictureDepth.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PictureDepth {

int bitsOf(const QByteArray &pixelFormat) {
    // "yuv420p10le", "gray12be", "p010le", "rgb48le", "rgba64be", "x2rgb10le".
    static const QRegularExpression planar(u"(?:p|gray|rgb|bgr|xyz)(9|10|12|14|16)(?:le|be)?$"_s);
    // The digit after the "p" is not part of the depth: "p010le" gives 10.
    static const QRegularExpression packed(u"^[pP][0-9]([0-9]{2})(?:le|be)$"_s);
    // 48 bits over three samples or 64 over four make 16 each.
    static const QRegularExpression wide(u"(?:48|64)(?:le|be)$"_s);
    const QString name = QString::fromLatin1(pixelFormat);
    if (const QRegularExpressionMatch m = planar.match(name); m.hasMatch())
        return m.captured(1).toInt();
    if (const QRegularExpressionMatch m = packed.match(name); m.hasMatch())
        return m.captured(1).toInt();
    if (wide.match(name).hasMatch())
        return 16;
    return 8;
}

bool keepsTenBits(const QString &encoder) {
    static const QStringList deep = {u"libx265"_s, u"libvpx-vp9"_s, u"libsvtav1"_s,
                                     u"libaom-av1"_s};
    return deep.contains(encoder);
}

QString tenBitFormat() {
    return u"yuv420p10le"_s;
}

int outputBits(const QString &chosenFormat, const QStringList &encoderFormats) {
    if (!chosenFormat.isEmpty())
        return bitsOf(chosenFormat.toLatin1());
    // Starting at 8 covers an empty list.
    int most = 8;
    for (const QString &format : encoderFormats)
        most = std::max(most, bitsOf(format.toLatin1()));
    return most;
}

} // namespace PictureDepth
