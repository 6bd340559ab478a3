#pragma once

#include "FaceStyle.h"

#include <QRect>
#include <QRegion>

// Window shape and focus inset of each face style.
class ButtonShape {
public:
    // The region of (0, 0, width, height) that the style keeps.
    static QRegion BuildShape(FaceStyle style, int width, int height);
    // The same shape in the pixels of the face's image at a device pixel
    // ratio: the cut corner pixels become blocks, the ellipse is followed at
    // the image's own resolution.
    static QRegion deviceShape(FaceStyle style, int width, int height, qreal ratio);
    // The widget mask for that ratio, in device-independent pixels: every
    // pixel of which some image pixel lies inside the shape. At ratio 1 it
    // is BuildShape; elsewhere painting is further clipped to deviceShape.
    static QRegion windowMask(FaceStyle style, int width, int height, qreal ratio);
    // True when the shape is the full rectangle (no mask needed).
    static bool isRectangular(FaceStyle style);
    // The client rectangle shrunk by the style's focus inset.
    static QRect focusRect(FaceStyle style, int width, int height);
};
