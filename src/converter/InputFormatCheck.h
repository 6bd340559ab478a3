#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class FfmpegAsker;

// What FFmpeg may read for the input, settled before it starts.
//
// FFmpeg reads only through the protocols a local file needs: "file", and
// the wrappers the input's own name uses ("cache:", "concat:"...). It goes by
// the content, not the name, so the input's format is asked first: a
// playlist or script (HLS, ffconcat, DASH, IMF, SDP, AviSynth, VapourSynth)
// would pull other files or URLs into the output, and is refused unless the
// user gave a playlist on purpose (".m3u8", ".ffconcat") that keeps to its
// own folder. An input that is a stream (a FIFO, a device) is not asked
// about, since asking would consume what FFmpeg is to read.
struct InputFormatCheck {
    // Why the input is not converted; empty when it may be.
    QString refusal;
    // FFmpeg's options for the input, given before "-i".
    QStringList options;
    // The format FFmpeg's probe found ("avi"); empty when it found none or
    // was not asked.
    QString demuxer;

    // `given` is the input as the command line named it; `inputName` is the
    // name FFmpeg gets.
    static InputFormatCheck of(const QByteArray &given, const QByteArray &inputName,
                               const FfmpegAsker &asker);
};
