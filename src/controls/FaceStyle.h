#pragma once

// The face styles, the values of the ButtonType property. The property
// stays a plain number: a value outside 1 to 14 is kept and draws only the
// face fill and the picture.
enum class FaceStyle : int {
    Classic = 1,            // raised two-ring bevel inside a dark frame
    Standard = 2,           // 3-D push button
    BlueGradient = 3,       // gradient face in a dark blue frame
    Rounded = 4,            // rounded 3-D button on a light fill
    Bright = 5,             // flat brightened face, focus framed round the caption
    Soft = 6,               // soft 3-D bevel
    ThinBorder = 7,         // flat, thin raised border
    ThinBorderOnHover = 8,  // flat, thin raised border while hovered
    FlatHover = 9,          // flat, tinted fill and accent border while hovered
    FaceOnly = 10,          // face and picture only, no caption
    SeeThrough = 11,        // the parent's pixels form the face
    FullBorderOnHover = 12, // flat, full 3-D border while hovered
    Ellipse = 13,           // elliptic button in an elliptic window
    VerticalGradient = 14,  // grey vertical gradient in a shadow frame
};

// The style of a ButtonType value, unknown values included.
constexpr FaceStyle faceStyleOf(int buttonType) {
    return static_cast<FaceStyle>(buttonType);
}
