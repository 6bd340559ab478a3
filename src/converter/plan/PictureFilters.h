#pragma once

#include "capabilities/PictureSize.h"
#include "media/MediaStream.h"

#include <QString>
#include <QStringList>

#include <optional>

class FfmpegCapabilities;

// What an encoded picture passes through on its way to the encoder, in
// order: an HDR source's tone mapping for an 8-bit output, the subtitle
// track drawn into it, and the fit inside a fixed size. Each is one part of
// the filter chain; the translator adds the others (deinterlacing before,
// rounding to the encoder's sizes after).
struct PictureFilters {
    struct Facts {
        // The input's first picture; nullptr when the input is not known.
        const MediaStream *source = nullptr;
        PictureSize fixedSize; // invalid: the source's own size is kept
        QString aspect;        // the -aspect given, if any
        int outputBits = 8;    // of the samples the encoder writes
        QString inputPath;     // what drawn subtitles are read from
        std::optional<int> drawnSubtitle;
    };

    QStringList parts;
    // Why the picture cannot be converted as asked; empty when it can.
    QString refusal;

    static PictureFilters plan(const Facts &facts, FfmpegCapabilities &capabilities);
};
