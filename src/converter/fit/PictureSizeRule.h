#pragma once

#include "capabilities/PictureSize.h"

#include <QList>
#include <QString>

// The picture sizes an encoder takes, as far as FFmpeg does not tell: it
// checks them only when the encoder starts.
struct PictureSizeRule {
    int widthMultiple = 1;
    int heightMultiple = 1;
    int maxWidth = 0; // 0: no limit
    int maxHeight = 0;
    // The most 16x16 blocks a picture may have; 0: no limit.
    int maxMacroblocks = 0;
    QList<PictureSize> onlySizes; // empty: any size within the limits

    bool takes(PictureSize size) const;
    // The size nearest to `size` that the encoder takes: one of onlySizes,
    // or the size scaled down into the limits, with the same shape, and
    // each side rounded to its nearest multiple that keeps it within them.
    PictureSize fit(PictureSize size) const;

    // The rule with a largest size of its own besides (none when invalid).
    PictureSizeRule within(PictureSize largest) const;

    static PictureSizeRule forEncoder(const QString &encoder);
};
