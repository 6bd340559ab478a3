#pragma once

#include "ButtonCanvas.h"
#include "ButtonLook.h"
#include "ButtonPalette.h"
#include "ButtonRenderer.h"
#include "ButtonShape.h"
#include "CaptionLayout.h"

#include <QFont>
#include <QImage>
#include <QString>

// A button look with the fixed grey palette (colour scheme 3), so that every
// pixel is known whatever the desktop theme is.
inline ButtonLook greyLook(int type, int width, int height, const QString &caption = {}) {
    ButtonLook look;
    look.width = width;
    look.height = height;
    look.buttonType = type;
    look.colorScheme = 3;
    look.caption = caption;
    look.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    look.paletteSource.colorScheme = 3;
    look.paletteSource.buttonType = type;
    look.paletteSource.maskColor = 0xC0C0C0;
    look.palette = ButtonPalette::BuildPalette(look.paletteSource);
    look.focusRect = ButtonShape::focusRect(type, width, height);
    look.text = CaptionLayout::LayoutCaption(caption, look.font, 0, width, height, 0, 0);
    return look;
}

enum class FaceLook { Up, Down, Disabled };

// One whole drawing of the face, as the button draws it.
inline QImage drawFace(ButtonLook look, FaceLook which) {
    look.enabled = which != FaceLook::Disabled;
    QImage image;
    ButtonRenderer renderer;
    renderer.DrawButton(image, look, which == FaceLook::Down ? 2 : 0, true, true);
    return image;
}

// 0xRRGGBB as the test tables write colours.
inline QRgb rgb(quint32 value) {
    return 0xFF000000u | value;
}
