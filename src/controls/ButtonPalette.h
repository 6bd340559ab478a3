#pragma once

#include "ButtonEnums.h"

#include <QPalette>
#include <QtGlobal>

// What the palette of a button is computed from.
struct PaletteSource {
    PaletteScheme colorScheme = PaletteScheme::System;
    quint32 backColor = 0;
    quint32 foreColor = 0;
    quint32 foreOver = 0;
    quint32 maskColor = 0;
    FaceStyle buttonType{};
    bool softBevel = false;
    // Resolves system-colour references (the widget's palette).
    QPalette system;
    // The container's background and text colours, as plain RGB (scheme 4).
    quint32 containerBack = 0;
    quint32 containerText = 0;
};

// The plain RGB colours every drawing step reads.
struct ButtonPalette {
    quint32 FaceColor = 0;
    quint32 LightColor = 0;
    quint32 HighlightColor = 0;
    quint32 ShadowColor = 0;
    quint32 DarkShadowColor = 0;
    quint32 TextColor = 0;
    quint32 TextOverColor = 0;
    quint32 AccentColor = 0;
    quint32 AccentLightColor = 0;
    quint32 MaskRGB = 0;
    quint32 BaseLightColor = 0;

    static ButtonPalette BuildPalette(const PaletteSource &source);

    bool operator==(const ButtonPalette &) const = default;
};
