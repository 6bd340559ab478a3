#pragma once

#include <QString>
#include <QStringList>

class EncoderCatalogue;
class OutputContainer;

// Picks the FFmpeg encoder for a codec name of the legacy command line.
//
// Old names are mapped to encoders that exist today ("xvid" to libxvid,
// "mp3" to libmp3lame, "amr_nb" to libopencore_amrnb). When this FFmpeg lacks
// the encoder, the closest one it has is taken; when the output container
// cannot hold the codec, the container stays and the nearest codec it holds
// is taken. Either change comes with a one-line notice.
class EncoderChoice {
public:
    enum class Kind { Video, Audio };

    static EncoderChoice choose(Kind kind, const QString &requested,
                                const OutputContainer &container, EncoderCatalogue &catalogue);

    QString encoder() const { return m_encoder; }
    // Empty when the request is met as asked.
    QString notice() const { return m_notice; }

    // The codec an encoder writes ("libxvid" writes "mpeg4").
    static QString codecOf(const QString &encoder);
    // Encoders for a requested name, the preferred one first.
    static QStringList candidates(Kind kind, const QString &requested);

private:
    QString m_encoder;
    QString m_notice;
};
