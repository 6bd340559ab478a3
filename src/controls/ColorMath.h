#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// The system colours the button reads, by their classic index.
enum class SystemColor : int {
    Highlight = 13, // selection highlight, the accent of the flat style
    ButtonFace = 15,
    ButtonShadow = 16,
    ButtonText = 18,
    ButtonHighlight = 20, // outer light edge of a 3-D bevel
    DarkShadow3D = 21,    // outer dark edge
    Light3D = 22,         // inner light edge
};

// Arithmetic on the control's colour values: plain RGB as 0x00BBGGRR (red in
// the low byte) or a system-colour reference 0x800000nn.
class ColorMath {
public:
    static int red(quint32 color);
    static int green(quint32 color);
    static int blue(quint32 color);
    static quint32 pack(int red, int green, int blue);

    // Moves every channel by offset (the blue channel in proportion to its
    // own value when proportionalBlue is set) and clamps in the direction of
    // the move. softBevel halves the offset first.
    static quint32 ShiftColor(quint32 color, int offset, bool proportionalBlue,
                              bool softBevel = false);
    // Moves every channel amount/255 of the way to white.
    static quint32 BlendWithWhite(quint32 color, int amount);
    // Resolves a system-colour reference through the palette's active group;
    // plain RGB stays; anything that cannot be resolved gives black.
    static quint32 TranslateColor(quint32 color, const QPalette &palette);

    static QColor toQColor(quint32 rgb);
    static quint32 fromQColor(const QColor &color);
    static bool isSystemColor(quint32 color);
    // The reference 0x800000nn to a system colour.
    static quint32 systemColor(SystemColor index) {
        return 0x80000000u | static_cast<quint32>(index);
    }
};
