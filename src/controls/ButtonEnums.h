#pragma once

#include <QObject>

// The three kinds of value a button's look is chosen by. They are known to
// Qt's meta-object system, so that the button's Qt properties read and
// write them by name ("Ellipse", "OwnColors", "Above") as well as by
// number. Each is also reachable without the namespace.
namespace ButtonEnums {
Q_NAMESPACE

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
Q_ENUM_NS(FaceStyle)

// The colour schemes, the values of the ColorScheme property; any other
// value uses the system colours too.
enum class PaletteScheme : int {
    System = 1,    // the system's button colours
    OwnColors = 2, // BackColor, BackOver, ForeColor and ForeOver
    FixedGrey = 3, // a fixed grey palette
    Container = 4, // the container's background and text colours
};
Q_ENUM_NS(PaletteScheme)

// Where the picture sits beside the caption: the values of the
// PicturePosition property. Unknown values are laid out as Behind.
enum class PicturePlace : int {
    Left = 0,
    Right = 1,
    Above = 2,
    Below = 3,
    Behind = 4,
};
Q_ENUM_NS(PicturePlace)

} // namespace ButtonEnums

using ButtonEnums::FaceStyle;
using ButtonEnums::PaletteScheme;
using ButtonEnums::PicturePlace;
