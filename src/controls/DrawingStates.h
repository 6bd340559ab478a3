#pragma once

// What DrawButton draws. Disabled is not a face state: Enabled false
// overrides the state. A value outside these two draws only the face fill.
enum class FaceState : int {
    Up = 0,
    Down = 2,
};

// Which look of the picture DrawPicture draws.
enum class PictureState : int {
    Up = 0,
    Down = 1,
    Disabled = 2,
};

// The caption styles of DrawCaption: colours and rectangles of the caption.
// Styles 0 to 2 draw the special-effect copies first.
enum class CaptionStyle : int {
    Normal = 0,       // text colour on the text rectangle
    Hover = 1,        // hover text colour on the text rectangle
    Pressed = 2,      // moved one pixel right and down
    Embossed = 3,     // highlight copy below-right, shadow on top
    Greyed = 4,       // shadow colour
    DarkenedBase = 5, // the gradient's base colour darkened
    FaceEmbossed = 6, // highlight copy below-right, face colour on top
    LightOnShadow = 7 // dark shadow copy below-right, highlight on top
};
