#pragma once

#include "media/MediaFile.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

// The check of a finished conversion's output before it replaces the
// destination, with the FFmpeg that wrote it: FFmpeg's exit status and a
// non-empty file do not prove a file that plays (a picture too large for
// the encoder leaves an MP4 with no stream at all).
//
// FFmpeg opens the file at three places, its start, its middle and one
// second before its end, and decodes a few frames of every picture and
// sound stream from the key frame at or before each place. The file passes
// when:
// - it holds every stream, of the same kind and codec, that FFmpeg set out
//   to write (or, when FFmpeg's log did not say, at least one);
// - each of those streams decodes at each place;
// - it lasts as long as the input, within 2 % or a second, unless the
//   conversion cuts the input short or leaves a kind of stream out, and
//   both durations are known.
//
// Loading FFmpeg's libraries takes about a tenth of a second, as long as
// the check's own reading, so the readers (for pictures one FFmpeg for
// each place, reading at once; for sound one for all three) are started
// while the conversion still runs.
// Each waits at its standard input, which it reads first as an empty
// metadata file, and opens the output only when problem() lets it go.
class OutputCheck {
public:
    // Longer than FFmpeg's other questions: a large file on a slow disk
    // takes time to open, and failing here loses the whole conversion.
    static constexpr int timeLimitMs = 60000;
    static constexpr int framesPerPlace = 2;
    static constexpr int placeCount = 3;

    struct Expectation {
        MediaFile input;    // what the conversion read
        MediaFile written;  // what it set out to write
        bool trims = false; // the conversion keeps only part of the input
    };

    struct Names {
        QByteArray file;      // the path FFmpeg reads
        int folderDescriptor; // kept open in FFmpeg, when `file` reaches through it
        QByteArray shown;     // the output as the user named it
        QByteArray input;     // the input as the user named it
    };

    // `onStop` runs when a stop signal arrives during the check.
    OutputCheck(const QByteArray &ffmpeg, const Names &names,
                std::function<void(int signal)> onStop);
    ~OutputCheck();
    OutputCheck(const OutputCheck &) = delete;
    OutputCheck &operator=(const OutputCheck &) = delete;

    // Starts the readers, which wait until problem(); the input's duration
    // places the middle one, and each stream written gets its own few
    // frames. Once is enough; later calls do nothing.
    void prepare(const MediaFile &input, const MediaFile &written);
    bool isPrepared() const { return !m_readers.empty(); }

    // Why the file is no complete output, in plain words naming the user's
    // files; empty when it is one.
    QByteArray problem(const Expectation &expected);

    // A reader's arguments (after the program) that open the file at these
    // places (0 start, 1 middle, 2 end).
    static QList<QByteArray> arguments(const QByteArray &file, const QList<int> &places,
                                       double inputSeconds, const MediaFile &written);
    // What a reader is given on its standard input to go on.
    static QByteArrayView releaseText();
    // Whether FFmpeg options keep only part of the input.
    static bool trims(const QStringList &options);

private:
    struct Reader;
    // The first reason, in the order of the places, why a reader gives no
    // usable account of the file; empty when all do.
    QByteArray unread() const;
    QByteArray judge(const Expectation &expected) const;

    QByteArray m_ffmpeg;
    Names m_names;
    std::function<void(int signal)> m_onStop;
    std::vector<std::unique_ptr<Reader>> m_readers;
};
