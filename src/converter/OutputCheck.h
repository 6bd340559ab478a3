#pragma once

#include "MediaLayout.h"

#include <QByteArray>
#include <QList>

#include <functional>

// The check of a finished conversion's output before it replaces the
// destination, with the FFmpeg that wrote it: FFmpeg's exit status and a
// non-empty file do not prove a file that plays (a picture too large for
// the encoder leaves an MP4 with no stream at all).
//
// One FFmpeg run opens the file three times, at its start, its middle and
// one second before its end, and decodes a few frames of every picture and
// sound stream from the key frame at or before each place. The file passes
// when:
// - it holds every stream, of the same kind and codec, that FFmpeg set out
//   to write (or, when FFmpeg's log did not say, at least one);
// - each of those streams decodes at each place;
// - it lasts as long as the input, within 2 % or a second, unless the
//   conversion cuts the input short or leaves a kind of stream out, and
//   both durations are known.
class OutputCheck {
public:
    // Longer than FFmpeg's other questions: a large file on a slow disk
    // takes time to open three times, and failing here loses the whole
    // conversion.
    static constexpr int timeLimitMs = 60000;
    static constexpr int framesPerPlace = 2;

    struct Expectation {
        MediaLayout::File input;   // what the conversion read
        MediaLayout::File written; // what it set out to write
        bool trims = false;        // the conversion keeps only part of the input
    };

    struct Names {
        QByteArray file;      // the path FFmpeg reads
        int folderDescriptor; // kept open in FFmpeg, when `file` reaches through it
        QByteArray shown;     // the output as the user named it
        QByteArray input;     // the input as the user named it
    };

    // Why the file is no complete output, in plain words naming the user's
    // files; empty when it is one. `onStop` runs when a stop signal arrives
    // during the check.
    static QByteArray problem(const QByteArray &ffmpeg, const Names &names,
                              const Expectation &expected,
                              const std::function<void(int signal)> &onStop);

    static QList<QByteArray> arguments(const QByteArray &file, double seconds);
    // Whether FFmpeg options keep only part of the input.
    static bool trims(const QStringList &options);
};
