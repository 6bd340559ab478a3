#pragma once

#include "media/MediaFile.h"

#include <QByteArray>

#include <functional>

class PlaceDecoder;

// The check of a finished conversion's output before it replaces the
// destination, with FFmpeg's libraries: FFmpeg's exit status and a
// non-empty file do not prove a file that plays (a picture too large for
// the encoder leaves an MP4 with no stream at all).
//
// The file is opened at three places, its start, its middle and one
// second before its end, and every picture and sound stream is decoded
// from the key frame at or before each place to its first whole frame
// (PlaceDecoder). The file passes when:
// - it holds a stream of each kind, as many as the conversion set out to
//   write (or, when the input could not be listed, at least one);
// - each of those streams decodes at each place;
// - it lasts as long as the input, within 2 % or a second, unless the
//   conversion cuts the input short or leaves a kind of stream out, and
//   both durations are known. Its length is where its pictures and sound
//   are found to end, read from its end place on; not the length its
//   header gives, which a file cut short keeps, nor that of chapters that
//   run on past its media.
class OutputCheck {
public:
    // Longer than FFmpeg's other questions: a large file on a slow disk
    // takes time to open, and failing here loses the whole conversion.
    static constexpr int timeLimitMs = 60000;
    static constexpr int placeCount = 3;

    struct Expectation {
        MediaFile input;    // what the conversion read
        MediaFile written;  // what it set out to write (PlannedOutput)
        bool trims = false; // the conversion keeps only part of the input
    };

    struct Names {
        QByteArray file;  // the path to read, as FFmpeg was told to write it (TemporaryOutput)
        QByteArray shown; // the output as the user named it
        QByteArray input; // the input as the user named it
    };

    // `onStop` runs when a stop signal arrives during the check.
    OutputCheck(const Names &names, std::function<void(int signal)> onStop);

    // Why the file is no complete output, in plain words naming the user's
    // files; empty when it is one.
    QByteArray problem(const Expectation &expected) const;

private:
    QByteArray unread(const PlaceDecoder &file) const;
    QByteArray judge(PlaceDecoder &file, const Expectation &expected) const;
    QByteArray subject() const;

    Names m_names;
    std::function<void(int signal)> m_onStop;
};
