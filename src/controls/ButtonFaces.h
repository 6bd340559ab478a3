#pragma once

class ButtonCanvas;

// The drawings of the face styles 1 to 14 for the up, down and disabled
// looks, drawn after the face fill. Types outside 1 to 14 draw nothing.
class ButtonFaces {
public:
    static void drawUp(ButtonCanvas &canvas);
    static void drawDown(ButtonCanvas &canvas);
    static void drawDisabled(ButtonCanvas &canvas);

    // Colour offset of gradient row `row` (1 to height) for a gradient that
    // darkens by `span` over the height: -(span / height) * row in single
    // precision, rounded to the nearest integer with halves to even.
    static int gradientOffset(int span, int height, int row);
};
