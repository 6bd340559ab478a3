#pragma once

#include <QString>
#include <QtGlobal>

// What a container adds to the streams it holds: its headers and index,
// a few bytes for each packet (MP4's sample tables, Matroska's block
// headers, AVI's chunk headers and index), and for the formats that cut
// the streams into fixed packs a share of everything (MPEG program
// streams, transport streams, ASF). Estimates on the safe side, for a file
// that must not grow past a size.
struct ContainerOverhead {
    qint64 headerBytes = 8192;
    double bytesPerPacket = 16;
    double share = 0.01; // of the streams' bytes

    // By FFmpeg's name of the muxer ("mp4", "matroska", "avi").
    static ContainerOverhead of(const QString &muxer);

    // The container's bytes for streams of `streamBytes` in `packets`.
    double bytes(double streamBytes, double packets) const {
        return double(headerBytes) + bytesPerPacket * packets + share * streamBytes;
    }
};
