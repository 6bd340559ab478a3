#pragma once

#include "EncoderNames.h"
#include "capabilities/PictureSize.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class FfmpegCapabilities;

// What the output file's container can hold.
//
// The container is the one -f names, or the one FFmpeg picks by the output
// file's extension. The containers of the usual extensions are known here,
// with the codecs they hold where they refuse some; for any other extension
// FFmpeg is asked which format it would write, if any.
class OutputContainer {
public:
    static OutputContainer forOutput(const QString &outputPath, const QString &forcedFormat,
                                     FfmpegCapabilities &capabilities);

    // Name used in messages ("MPEG program stream", "FLV").
    QString label() const { return m_label; }
    // The output's extension as given, without its dot.
    QString extension() const { return m_extension; }
    // FFmpeg has no format for the extension.
    bool isUnwritable() const { return m_unwritable; }
    // FFmpeg's name of the format; set when FFmpeg must be told it with -f
    // because it does not know the extension, which is another name of
    // that format (".qt" for QuickTime).
    QString formatToName() const { return m_formatToName; }
    bool isAudioOnly() const { return m_audioOnly; }
    bool isVideoOnly() const { return m_videoOnly; }
    // Whether the container identifies video by a FourCC of the caller's choice.
    bool usesFourCC() const { return m_usesFourCC; }
    // An MP4-family file (MP4, MOV, M4A) whose index can be moved to the
    // front, so that players start before the whole file has arrived.
    bool hasMovableIndex() const { return m_movableIndex; }
    // Whether the container holds an H.265 stream by the hvc1 tag Apple's
    // players require (FFmpeg writes hev1 by default).
    bool wantsHvc1() const { return m_movableIndex; }

    bool holdsVideo(const QString &codec) const;
    bool holdsAudio(const QString &codec) const;
    // Whether the container holds what the encoder writes.
    bool holdsOutputOf(EncoderNames::Kind kind, const QString &encoder) const;
    // Whether the codec is on the list of those the container is known to
    // hold, rather than merely not known to be refused.
    bool listsVideo(const QString &codec) const { return m_videoCodecs.contains(codec); }
    bool listsAudio(const QString &codec) const { return m_audioCodecs.contains(codec); }
    // Encoders for the codecs it holds, nearest first, for a codec it cannot
    // hold; empty when the container holds too many kinds to pick one for
    // the user.
    QStringList videoReplacements() const { return m_videoReplacements; }
    QStringList audioReplacements() const { return m_audioReplacements; }
    // The video encoder FFmpeg takes for this container when the command
    // line names none: the first of its defaults that this FFmpeg has;
    // empty when it has none of them.
    QString defaultVideoEncoder(FfmpegCapabilities &capabilities) const;
    // Codecs to suggest for this container, most usual first.
    QStringList usualVideoCodecs() const { return m_usualVideo; }
    QStringList usualAudioCodecs() const { return m_usualAudio; }
    // Sample rates and channel counts the container takes; empty for any.
    QList<int> sampleRates() const { return m_sampleRates; }
    QSet<int> channelCounts() const { return m_channelCounts; }
    // The largest picture the container takes; invalid for any.
    PictureSize largestPicture() const { return m_largestPicture; }
    // FFmpeg's name of the format, when known.
    QString muxer() const { return m_muxer; }

private:
    friend struct ContainerTable;

    QString m_label;
    QString m_extension;
    QString m_muxer;
    QString m_formatToName;
    bool m_unwritable = false;
    bool m_audioOnly = false;
    bool m_videoOnly = false;
    bool m_usesFourCC = false;
    bool m_movableIndex = false;
    QStringList m_videoCodecs; // empty: holds any but m_videoRefused
    QStringList m_videoRefused;
    QStringList m_audioCodecs; // empty: holds any but m_audioRefused
    QStringList m_audioRefused;
    QStringList m_videoReplacements;
    QStringList m_audioReplacements;
    QStringList m_defaultVideo;
    QStringList m_usualVideo;
    QStringList m_usualAudio;
    QList<int> m_sampleRates;
    QSet<int> m_channelCounts;
    PictureSize m_largestPicture;
};
