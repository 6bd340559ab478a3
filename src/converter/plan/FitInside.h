#pragma once

#include "capabilities/PictureSize.h"
#include "media/MediaStream.h"

#include <QString>
#include <QStringList>

// A fixed output size that keeps the picture's shape: the picture is
// scaled to fit inside the size and padded with black bars, so that the
// output still has the size its devices expect and nothing is stretched.
namespace FitInside {

// The picture's shape as shown: width to height, with its pixels' own
// shape and its turn (FFmpeg turns it upright before filtering); 0 when
// its size is not known.
double shownAspect(const MediaStream &picture);
// "4:3", "16:9" or "1.7778" as width to height; 0 for anything else.
double parseAspect(const QString &text);

// The filters that fit a picture of `sourceAspect` (0 when not known)
// inside `size`, shown with `targetAspect` (0: the size's own); empty when
// the picture already has the target's shape.
QStringList filters(const PictureSize &size, double targetAspect, double sourceAspect);

} // namespace FitInside
