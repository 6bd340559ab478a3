#pragma once

#include "MediaStream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What a media file holds, as FFmpeg's libraries read it: its format,
// duration, streams, chapters and tags.
struct MediaFile {
    using Stream = MediaStream;
    using Colour = MediaColour;

    // Whether it was read at all; false for a stream (a FIFO, a device),
    // which is not read ahead, and for a file FFmpeg cannot open.
    bool isListed = false;
    // Seconds; negative when unknown or only guessed from the bit rate.
    double seconds = -1;
    qint64 kbitPerSecond = -1;
    // FFmpeg was asked to open it at a time and could not seek there
    // (a raw stream has no index, and no duration to count back from).
    bool missedItsPlace = false;
    QByteArray format; // FFmpeg's name of its format: "avi", "matroska,webm"
    QList<Stream> streams;
    // The chapters that begin before the media's end.
    int chapters = 0;
    // Some chapter ends after the media does.
    bool chaptersRunPastEnd = false;
    // The names of the file's own tags ("title", "artist"), in lower
    // case, without those FFmpeg writes about itself ("encoder").
    QList<QByteArray> tags;

    bool has(QByteArrayView kind) const;
    // Whether FFmpeg read anything of it at all.
    bool wasRead() const;
    // The streams of one kind, cover pictures left out for "Video".
    QList<Stream> of(QByteArrayView kind) const;
};
