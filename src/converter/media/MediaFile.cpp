/*
 * Picks streams of one kind out of a file's list and tells whether packets were read from at least
 * one stream.
 */
#include "MediaFile.h"

#include <algorithm>

bool MediaFile::has(QByteArrayView kind) const {
    return std::any_of(streams.cbegin(), streams.cend(), [kind](const Stream &stream) {
        return stream.kind == kind && !stream.isPicture;
    });
}

// Unlike has, which passes over pictures of whatever kind, this drops them for "Video" only.
QList<MediaStream> MediaFile::of(QByteArrayView kind) const {
    QList<Stream> found;
    for (const Stream &stream : streams) {
        if (stream.kind == kind && !(kind == "Video" && stream.isPicture))
            found << stream;
    }
    return found;
}

bool MediaFile::wasRead() const {
    return std::any_of(streams.cbegin(), streams.cend(),
                       [](const Stream &stream) { return stream.packetsRead > 0; });
}
