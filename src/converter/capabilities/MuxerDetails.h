#pragma once

#include <QString>
#include <QStringList>

// What `ffmpeg -h muxer=NAME` tells about one output format: whether FFmpeg
// has it, its usual extensions and the codecs it writes when none is named.
struct MuxerDetails {
    bool present = false;
    bool raw = false; // a bare stream of one codec ("raw H.264 video")
    QStringList extensions;
    QString defaultVideoCodec; // empty: the format holds no picture
    QString defaultAudioCodec; // empty: the format holds no sound

    static MuxerDetails parse(const QString &help, const QString &name);
};
