#pragma once

#include "FrameRate.h"
#include "PictureSize.h"

#include <QString>

// DV holds one of two picture formats, fixed by the television standard:
// PAL, 720x576 at 25 frames per second, and NTSC, 720x480 at 29.97 frames
// per second with 4:1:1 colour.
struct DvFormat {
    PictureSize size;
    FrameRate rate;
    QString pixelFormat;
    QString name;

    // NTSC for a frame rate near 30, PAL for any other or none.
    static DvFormat nearest(FrameRate asked);
};
