#pragma once

#include <QString>
#include <QStringList>

// What today's encoders (libx264, libx265, libsvtav1, libvpx-vp9,
// libaom-av1) need beyond the legacy command line, so that what they write
// plays everywhere:
//  - the contract's -qscale is their constant quality (CRF);
//  - 4:2:0 pictures, the one format every hardware decoder takes, in 8
//    bits, but for H.265, VP9 and AV1, which keep the ten bits of a deeper
//    source (the translator's choice);
//  - even picture sizes, which 4:2:0 requires.
namespace ModernEncoding {

bool isModern(const QString &encoder);

// -crf for -qscale `value`; VP9 and libaom-av1 also need an unlimited bit
// rate, or they would cap the quality at their default rate.
QStringList constantQuality(const QString &encoder, const QString &value);

// Profile and speed settings for the encoder; the picture format is the
// translator's, which fits it to the formats the encoder takes.
QStringList encoderSettings(const QString &encoder);

// Audio settings an encoder needs: libopus takes surround sound only in
// the Vorbis channel layouts, so 5.1(side), the usual layout of 5.1
// sources, is handed to it as 5.1.
QStringList audioEncoderSettings(const QString &encoder);

} // namespace ModernEncoding
