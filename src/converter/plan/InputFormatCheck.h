#pragma once

#include "media/MediaFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class FfmpegAsker;

// What FFmpeg may read for the input, settled before it starts, and what
// FFmpeg lists of it: its duration, streams and chapters.
//
// FFmpeg reads only through the protocols a local file needs: "file", and
// the wrappers the input's own name uses ("cache:", "concat:"...). It goes by
// the content, not the name, so the input is listed first by an FFmpeg that
// may read it only as a format of ReadableFormats: a playlist or script
// (HLS, ffconcat, DASH, IMF, SDP, AviSynth, VapourSynth) would pull other
// files or URLs into the output, and is refused unless the user gave a
// playlist on purpose (".m3u8", ".ffconcat") that keeps to its own folder.
// Such a name, and one that a picture demuxer could read as a numbered
// series ("%d", "*"), has its format asked for alone first. An input that
// is a stream (a FIFO, a device) is not listed, since listing would consume
// what FFmpeg is to read.
struct InputFormatCheck {
    // Why the input is not converted; empty when it may be.
    QString refusal;
    // FFmpeg's options for the input, given before "-i".
    QStringList options;
    // What FFmpeg listed of the input; not isListed when it could not be
    // listed (a stream, a file FFmpeg cannot read: the conversion then says
    // why).
    MediaFile listing;
    // The format FFmpeg found ("avi"), also for an input it could not list,
    // for messages; empty when it found none or was not asked.
    QString demuxer;

    // `given` is the input as the command line named it; `inputName` is the
    // name FFmpeg gets.
    static InputFormatCheck of(const QByteArray &given, const QByteArray &inputName,
                               const FfmpegAsker &asker);
};
