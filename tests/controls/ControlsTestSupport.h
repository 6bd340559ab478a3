#pragma once

#include "ButtonLook.h"
#include "ButtonPalette.h"
#include "ButtonShape.h"
#include "CaptionLayout.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>

// A known system palette, so that pixel checks never depend on the desktop.
//   face 212,208,200  shadow 128,128,128  3-D light 227,227,227
//   highlight (white) 255,255,255  dark shadow 64,64,64  text 0,0,0
//   selection highlight 10,36,106  window 236,233,216  window text 16,32,48
inline QPalette pinnedPalette() {
    QPalette p;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Button, 0xD4D0C8},     {QPalette::Dark, 0x808080},
        {QPalette::Midlight, 0xE3E3E3},   {QPalette::Light, 0xFFFFFF},
        {QPalette::Shadow, 0x404040},     {QPalette::ButtonText, 0x000000},
        {QPalette::Highlight, 0x0A246A},  {QPalette::Window, 0xECE9D8},
        {QPalette::WindowText, 0x102030}, {QPalette::Base, 0xFFFFFF},
        {QPalette::Mid, 0xA0A0A0},
    };
    for (const auto &[role, color] : roles) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, QColor(color));
    }
    return p;
}

// A font drawn without antialiasing: caption pixels take exactly the caption
// colour.
inline QFont crispFont(int pointSize = 9) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

inline void pinAppearance() {
    QApplication::setPalette(pinnedPalette());
    QApplication::setFont(crispFont());
}

// The control's 0x00BBGGRR colour as the QRgb an image holds.
inline QRgb bgr(quint32 value) {
    return qRgb(int(value & 255), int((value >> 8) & 255), int((value >> 16) & 255));
}

inline QRgb pixelAt(const QImage &image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// A button look with the fixed grey palette, so that every pixel is known
// whatever the desktop theme is: face C0C0C0, shadow 808080, light DFDFDF,
// highlight FFFFFF, dark shadow and text 000000, mask colour C0C0C0. The
// caption is laid out in the crisp font, without a picture.
inline ButtonLook greyLook(FaceStyle style, int width, int height, const QString &caption = {}) {
    ButtonLook look;
    look.width = width;
    look.height = height;
    look.buttonType = style;
    look.colorScheme = PaletteScheme::FixedGrey;
    look.caption = caption;
    look.font = crispFont();
    look.paletteSource.colorScheme = PaletteScheme::FixedGrey;
    look.paletteSource.buttonType = style;
    look.paletteSource.maskColor = 0xC0C0C0;
    look.palette = ButtonPalette::BuildPalette(look.paletteSource);
    look.focusRect = ButtonShape::focusRect(style, width, height);
    look.text =
        CaptionLayout::LayoutCaption(caption, look.font, PicturePlace::Left, width, height, 0, 0);
    return look;
}
