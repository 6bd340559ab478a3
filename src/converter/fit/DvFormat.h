#pragma once

#include "capabilities/FrameRate.h"
#include "capabilities/PictureSize.h"

#include <QList>
#include <QString>

// DV holds one of two picture formats, fixed by the television standard:
// PAL, 720x576 at 25 frames per second, and NTSC, 720x480 at 29.97 frames
// per second with 4:1:1 colour. FFmpeg writes NTSC DV's sound at 48000 Hz
// only, PAL DV's at 48000, 44100 or 32000 Hz.
struct DvFormat {
    PictureSize size;
    FrameRate rate;
    QString pixelFormat;
    QString name;
    QList<int> sampleRates;

    // NTSC for a frame rate near 30, PAL for any other or none.
    static DvFormat nearest(FrameRate asked);
};
