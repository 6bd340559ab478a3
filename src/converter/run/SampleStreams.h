#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

// The packets FFmpeg wrote of a sample of the conversion, by stream, as its
// "framecrc" format lists them on standard output: a header line
// "#media_type 0: video" for each stream, then a line for each packet with
// its stream, times, size and checksum, and ", F=0x0" for every packet
// that is no key frame.
struct SampleStreams {
    struct Stream {
        QByteArray kind; // "video", "audio", "subtitle", "data"
        QList<qint64> keySizes;
        QList<qint64> otherSizes;

        qint64 packets() const { return keySizes.size() + otherSizes.size(); }
        qint64 bytes() const;
    };

    // By the stream's number in the output.
    QList<Stream> streams;

    static SampleStreams parse(QByteArrayView text);
};
