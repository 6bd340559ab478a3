#pragma once

#include "media/MediaFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What FFmpeg may read for the input, settled before it starts, and what
// the input holds: its duration, streams and chapters.
//
// FFmpeg reads only through the protocols a local file needs: "file", and
// the wrappers the input's own name uses ("cache:", "concat:"...). It goes by
// the content, not the name, so the converter first finds the format as
// FFmpeg's libraries would, before any demuxer opens the input, and reads
// the input only as that format: a playlist or script (HLS, ffconcat, DASH,
// IMF, SDP, AviSynth, VapourSynth) would pull other files or URLs into the
// output, and is refused unless the user gave a playlist on purpose
// (".m3u8", ".ffconcat") that keeps to its own folder. So is a format whose
// reader opens other files named after the input (CompanionFiles). A name
// that FFmpeg's picture reader could take as a numbered series ("%d", "*"),
// in any of its folders too, is read as the one file it names. An input that
// is a stream (a FIFO, a device) is not read ahead, since that would consume
// what FFmpeg is to read.
struct InputFormatCheck {
    // Why the input is not converted; empty when it may be.
    QString refusal;
    // FFmpeg's options for the input, given before "-i".
    QStringList options;
    // What the input holds; not isListed when it was not read (a stream, a
    // file FFmpeg cannot read: the conversion then says why).
    MediaFile listing;
    // The format FFmpeg found ("avi"), also for an input it could not list,
    // for messages; empty when it found none or was not asked.
    QString demuxer;
    // FFmpeg found that format only by a weak sign, such as the name.
    bool formatGuessed = false;

    // `given` is the input as the command line named it; `inputName` is the
    // name FFmpeg gets. `nameless`: that name is an open descriptor's
    // (/proc/self/fd/N), which tells nothing of the format; the format is
    // found by `given` and the content, and FFmpeg is told it (-f).
    static InputFormatCheck of(const QByteArray &given, const QByteArray &inputName,
                               bool nameless = false);
};
