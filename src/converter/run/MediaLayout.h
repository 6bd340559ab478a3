#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What FFmpeg's log says about the files it opened ("Input #0, avi, from
// ...") and set up for writing ("Output #0, mp4, to ..."): each file's
// duration and streams, and how many frames of each input stream it
// decoded, read line by line as the log comes. Memory stays
// bounded: a few files with a bounded number of streams each are kept.
class MediaLayout {
public:
    struct Stream {
        QByteArray kind;        // "Video", "Audio", "Subtitle", "Data", ...
        QByteArray codec;       // FFmpeg's codec name: "h264", "pcm_s16le"
        bool isPicture = false; // a still picture attached as cover art
        // From FFmpeg's closing account of a run that decoded it (at
        // verbose level); -1 when it gives none.
        qint64 packetsRead = -1;
        qint64 framesDecoded = -1;
        // FFmpeg said "Error while decoding stream" for it.
        bool failedToDecode = false;
    };
    struct File {
        bool isListed = false;
        // Seconds; negative when FFmpeg gives none ("N/A") or only guessed
        // it from the bit rate.
        double seconds = -1;
        // FFmpeg was asked to open it at a time and could not seek there
        // (a raw stream has no index, and no duration to count back from).
        bool missedItsPlace = false;
        QList<Stream> streams;

        bool has(QByteArrayView kind) const;
        // Whether FFmpeg read anything of it at all.
        bool wasRead() const;
    };

    void takeLine(QByteArrayView line);

    // The files FFmpeg numbered 0 among its inputs and its outputs.
    const File &input(int index = 0) const;
    const File &output() const { return m_output; }

private:
    void takeDecodedFrames(QByteArrayView line);
    void takeDecodingError(QByteArrayView line);
    Stream *stream(int file, int index);

    QList<File> m_inputs;
    File m_output;
    File *m_current = nullptr;
    bool m_durationGuessed = false;
    bool m_seekFailed = false;
};
