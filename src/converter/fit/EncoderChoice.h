#pragma once

#include <QString>
#include <QStringList>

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
    enum class Kind { Video, Audio };

    static EncoderChoice choose(Kind kind, const QString &requested,
                                const OutputContainer &container, FfmpegCapabilities &capabilities);

    QString encoder() const { return m_encoder; }
    // Empty when the request is met as asked.
    QString notice() const { return m_notice; }
    // Why the request cannot be met, and what to choose instead; empty when
    // it can.
    QString refusal() const { return m_refusal; }

    // Whether the container holds what the encoder writes.
    static bool containerHolds(Kind kind, const OutputContainer &container, const QString &encoder);
    // The codec an encoder writes ("libxvid" writes "mpeg4").
    static QString codecOf(const QString &encoder);
    // Encoders for a requested name, the preferred one first.
    static QStringList candidates(Kind kind, const QString &requested);
    // The codec name a user gives for this encoder: the codec's own name
    // for the encoders of outside libraries ("h264" for libx264), else the
    // encoder's name.
    static QString nameForUser(const QString &encoder);
    static QString kindName(Kind kind);

private:
    QString m_encoder;
    QString m_notice;
    QString m_refusal;
};
