#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>

#include <functional>
#include <utility>

struct AVFormatContext;
struct AVInputFormat;

// A media file opened with FFmpeg's libraries, for reading what it holds
// or decoding it; closed with the object.
//
// FFmpeg goes by a file's content, not its name, so what it may read is
// bounded where it opens the file: only the given protocols (a local file
// needs "file" alone) and, when given, only the given formats, so that a
// playlist posing as media opens nothing else. Every wait inside FFmpeg
// ends at the time limit or when `stopped` answers true.
class LibavInput {
public:
    struct Limits {
        QByteArray protocols = "file";
        // FFmpeg's names of the formats it may be read as, comma-separated;
        // empty: any.
        QByteArray formats;
        // Read as this format, without probing.
        const AVInputFormat *format = nullptr;
        // The demuxer's own options ("pattern_type", "none").
        QList<std::pair<QByteArray, QByteArray>> options;
        int timeLimitMs = 60000;
        std::function<bool()> stopped;
        // More streams than this are refused: each costs the libraries
        // memory, and no real file comes near it.
        int maxStreams = 4096;
    };

    LibavInput(const QByteArray &path, Limits limits);
    ~LibavInput();
    LibavInput(const LibavInput &) = delete;
    LibavInput &operator=(const LibavInput &) = delete;

    // Whether the file was opened; error() says why not.
    bool isOpen() const { return m_context != nullptr; }
    // FFmpeg's error code of the last failing step (an AVERROR), 0 when none.
    int error() const { return m_error; }
    // Reads far enough into the file to know each stream's parameters, as
    // FFmpeg does before it converts; false when that fails.
    bool findStreamInfo();
    // The time limit ran out or `stopped` answered true.
    bool wasInterrupted() const { return m_interrupted; }
    // Asks now what FFmpeg asks while it waits, for work done between the
    // library's calls (decoding); true, and wasInterrupted() from then on,
    // when it is to stop.
    bool interruptedNow() { return interruptCallback(this) != 0; }
    AVFormatContext *context() const { return m_context; }

    struct Probe {
        // nullptr when FFmpeg finds none or cannot read the file.
        const AVInputFormat *format = nullptr;
        // FFmpeg found it only by a weak sign, such as the name.
        bool isGuess = false;
    };
    // The format FFmpeg finds in the file by its content and name, read
    // through the given protocols only and before any demuxer opens it.
    // `name`: the name it goes by, when `path` has none of its own (an open
    // descriptor's); empty for `path` itself.
    static Probe probe(const QByteArray &path, const QByteArray &protocols,
                       const QByteArray &name = {}, int timeLimitMs = 10000);

private:
    static int interruptCallback(void *input);

    QByteArray m_path;
    Limits m_limits;
    QDeadlineTimer m_deadline;
    AVFormatContext *m_context = nullptr;
    int m_error = 0;
    bool m_interrupted = false;
};
