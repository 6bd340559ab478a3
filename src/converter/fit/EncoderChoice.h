#pragma once

#include "EncoderNames.h"

#include <QString>

class FfmpegCapabilities;
class OutputContainer;

// Picks the FFmpeg encoder for a codec name of the legacy command line.
//
// Old names are mapped to encoders that exist today ("xvid" to libxvid,
// "mp3" to libmp3lame, "amr_nb" to libopencore_amrnb). When this FFmpeg lacks
// the encoder, the closest one it has is taken; when the output container
// cannot hold the codec, the container stays and the nearest codec it holds
// is taken. Either change comes with a one-line notice.
//
// When nothing near is left, the choice is refused, in words that name the
// codec, say what is wrong and suggest a codec that works here: one that
// FFmpeg can only read, one it does not know at all, or one the container
// cannot hold.
class EncoderChoice {
public:
    static EncoderChoice choose(EncoderNames::Kind kind, const QString &requested,
                                const OutputContainer &container, FfmpegCapabilities &capabilities);

    QString encoder() const { return m_encoder; }
    // Empty when the request is met as asked.
    QString notice() const { return m_notice; }
    // Why the request cannot be met, and what to choose instead; empty when
    // it can.
    QString refusal() const { return m_refusal; }

private:
    QString m_encoder;
    QString m_notice;
    QString m_refusal;
};
