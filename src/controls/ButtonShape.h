#pragma once

#include "FaceStyle.h"

#include <QRect>
#include <QRegion>

// Window shape and focus inset of each face style.
class ButtonShape {
public:
    // The region of (0, 0, width, height) that the style keeps.
    static QRegion BuildShape(FaceStyle style, int width, int height);
    // True when the shape is the full rectangle (no mask needed).
    static bool isRectangular(FaceStyle style);
    // The client rectangle shrunk by the style's focus inset.
    static QRect focusRect(FaceStyle style, int width, int height);
};
