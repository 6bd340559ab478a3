#pragma once

#include "LibavInput.h"
#include "MediaFile.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>
#include <vector>

struct AVPacket;

// A media file decoded with FFmpeg's libraries at a few places, to tell
// whether it plays there: from the key frame at or before each place,
// forward until every picture and sound stream (cover pictures aside) has
// given its first whole frame, or a bounded number of packets has been
// read. One decoder thread each, to keep the work small.
class PlaceDecoder {
public:
    // Enough for a picture whose next key frame is ten seconds on, with its
    // sound beside it.
    static constexpr int maxPacketsPerPlace = 1500;

    // How one stream fared at one place.
    struct Outcome {
        int packets = 0;        // its packets read there
        bool gaveFrame = false; // a whole frame came out of its decoder
        // Its decoder could not be opened, refused a packet or gave a
        // damaged frame.
        bool failed = false;
    };
    struct Place {
        // False when the file cannot be sought to the place (a raw stream
        // without an index or a known duration).
        bool reached = false;
        // By stream, in the file's order.
        QList<Outcome> streams;
        // Where its pictures and sound end, in seconds from the file's
        // start, when the reading went on to the end of what the file
        // holds; negative otherwise.
        double endSeconds = -1;
        bool readAny() const;
    };

    PlaceDecoder(const QByteArray &path, LibavInput::Limits limits);
    ~PlaceDecoder();
    PlaceDecoder(const PlaceDecoder &) = delete;
    PlaceDecoder &operator=(const PlaceDecoder &) = delete;

    // Opens the file and reads its streams; false when that fails, and
    // error() says why.
    bool open();
    int error() const { return m_error; }
    // FFmpeg's words for error(), to show.
    QByteArray errorText() const;
    bool wasInterrupted() const { return m_input.wasInterrupted(); }

    // What it holds; `seconds` is the longest of its picture and sound
    // streams where the file gives their lengths (so that chapters that
    // run on past them do not count), else the file's own; negative when
    // unknown or only guessed from the bit rate.
    const MediaFile &file() const { return m_file; }
    // Whether this build of FFmpeg's libraries has no decoder for the
    // stream's codec (the FFmpeg that wrote it may have more), so that it
    // cannot be judged here.
    bool lacksDecoder(int stream) const;

    // The first place read must be the start; later ones are sought, to
    // `seconds` after the file's own start.
    Place decodeFromStart();
    Place decodeAt(double seconds);
    // The same, and then reads on (without decoding) to the end of what
    // the file holds, which may come before the end its header promises: a
    // file cut short still has its index and duration.
    Place decodeToEnd(double seconds);

private:
    struct Decoder;
    void openDecoders();
    enum class Reach { FirstFrames, End };
    Place decode(std::optional<double> seekTo, Reach reach);
    bool seek(double seconds);
    void feed(int stream, const AVPacket *packet, Outcome &outcome);
    bool isPending(int stream, const Place &place) const;
    bool anyPending(const Place &place) const;
    // Seconds from the file's start to the packet's time; negative when
    // it has none.
    double timeOf(const AVPacket *packet) const;

    LibavInput m_input;
    MediaFile m_file;
    // By stream; null where the stream is not decoded.
    std::vector<std::unique_ptr<Decoder>> m_decoders;
    int m_error = 0;
};
