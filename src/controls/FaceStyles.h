#pragma once

#include <QImage>

class ButtonCanvas;

// The face drawings of every style except the flat hover style 9, drawn
// after the face fill. Each returns false for a type it does not draw.
class FaceStyles
{
public:
    // backdrop: what the parent shows behind a see-through (type 11) button.
    static bool drawUp(ButtonCanvas &canvas, const QImage &backdrop = {});
    static bool drawDown(ButtonCanvas &canvas, const QImage &backdrop = {});
    static bool drawDisabled(ButtonCanvas &canvas, const QImage &backdrop = {});

    // Colour offset of gradient row `row` (1 to height) for a gradient that
    // darkens by `span` over the height: -(span / height) * row in single
    // precision, rounded to the nearest integer with halves to even.
    static int gradientOffset(int span, int height, int row);
};
