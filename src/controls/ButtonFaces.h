#pragma once

class ButtonCanvas;

// The drawings of the face styles 1 to 14, after the face fill. Types
// outside 1 to 14 draw nothing.
class ButtonFaces {
public:
    static void drawUp(ButtonCanvas &canvas);
    static void drawDown(ButtonCanvas &canvas);
    static void drawDisabled(ButtonCanvas &canvas);
};
