#include "ContainerOverhead.h"

#include <QHash>

using namespace Qt::StringLiterals;

ContainerOverhead ContainerOverhead::of(const QString &muxer) {
    static const QHash<QString, ContainerOverhead> known = {
        // Sample sizes, times and chunk offsets, about 12 bytes a packet.
        {u"mp4"_s, {4096, 12, 0}},
        {u"mov"_s, {4096, 12, 0}},
        {u"ipod"_s, {4096, 12, 0}},
        {u"3gp"_s, {4096, 12, 0}},
        {u"3g2"_s, {4096, 12, 0}},
        // Block headers, clusters and cues.
        {u"matroska"_s, {4096, 14, 0.002}},
        {u"webm"_s, {4096, 14, 0.002}},
        // Chunk headers, the index and the OpenDML super index.
        {u"avi"_s, {12288, 32, 0}},
        {u"flv"_s, {2048, 16, 0}},
        // Packs of 2048 bytes, PES headers, padding.
        {u"mpeg"_s, {4096, 20, 0.03}},
        {u"vob"_s, {4096, 20, 0.03}},
        {u"dvd"_s, {4096, 20, 0.03}},
        {u"mpegts"_s, {4096, 20, 0.06}},
        // Fixed-size data packets, partly padding.
        {u"asf"_s, {8192, 16, 0.04}},
        {u"rm"_s, {8192, 16, 0.03}},
        {u"ogg"_s, {4096, 2, 0.01}},
    };
    return known.value(muxer, ContainerOverhead{});
}
