#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How many bits a picture's samples have, by FFmpeg's name of its format,
// and which encoders keep a deeper source's ten bits.
namespace PictureDepth {

// 8 for the 8-bit formats and for names this program does not know.
int bitsOf(const QByteArray &pixelFormat);
// H.265, VP9 and AV1 take 10-bit 4:2:0, which their players decode.
bool keepsTenBits(const QString &encoder);
QString tenBitFormat();
// The bits the encoder writes: those of the chosen format, or the most
// that any format it takes has; 8 when neither is known.
int outputBits(const QString &chosenFormat, const QStringList &encoderFormats);

} // namespace PictureDepth
