#pragma once

#include "DrawingStates.h"

class ButtonCanvas;

// Draws the caption in one of the caption styles, the special-effect copies
// first where the style has them.
class ButtonCaption {
public:
    static void DrawCaption(ButtonCanvas &canvas, CaptionStyle style);
};
