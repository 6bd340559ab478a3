#pragma once

#include <QString>
#include <QStringList>

// What the output file's container can hold.
//
// The container is the one FFmpeg infers from the output file's extension,
// or the one -f names. Only containers that refuse common codecs carry lists
// of the codecs they hold; every other container is taken to hold anything.
class OutputContainer {
public:
    static OutputContainer forOutput(const QString &outputPath, const QString &forcedFormat);

    // Name used in notices ("MPEG program stream", "FLV").
    QString label() const { return m_label; }
    bool isAudioOnly() const { return m_audioOnly; }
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
    // Encoders for the codecs it holds, nearest first, for a codec it cannot hold.
    QStringList videoReplacements() const { return m_videoReplacements; }
    QStringList audioReplacements() const { return m_audioReplacements; }
    // FFmpeg's default video encoders for this container, preferred first.
    QStringList defaultVideoEncoders() const { return m_defaultVideo; }

private:
    friend struct ContainerTable;

    QString m_label;
    bool m_audioOnly = false;
    bool m_usesFourCC = false;
    bool m_movableIndex = false;
    QStringList m_videoCodecs; // empty: holds any
    QStringList m_audioCodecs; // empty: holds any
    QStringList m_videoReplacements;
    QStringList m_audioReplacements;
    QStringList m_defaultVideo;
};
