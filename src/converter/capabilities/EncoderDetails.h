#pragma once

#include "FrameRate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What `ffmpeg -h encoder=NAME` tells about one encoder: whether FFmpeg has
// it, and the picture formats, frame rates, sample rates and channel layouts
// it takes. An empty list means FFmpeg names no limit.
struct EncoderDetails {
    enum class Presence { Present, Absent, Unknown };

    Presence presence = Presence::Unknown;
    bool experimental = false;
    QStringList pixelFormats;
    QList<FrameRate> frameRates;
    QList<int> sampleRates;
    QSet<int> channelCounts;

    bool isPresent() const { return presence == Presence::Present; }
    bool isAbsent() const { return presence == Presence::Absent; }

    // FFmpeg's answer for `name`; an answer that is neither the encoder's
    // description nor FFmpeg's "not recognized" leaves it Unknown.
    static EncoderDetails parse(const QString &help, const QString &name);
    // The channels of a layout as FFmpeg names it ("mono", "5.1(side)",
    // "2 channels (FC+LFE)"), or 0 when the name is not understood.
    static int channelsOfLayout(const QString &layout);
};
