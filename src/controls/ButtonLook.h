#pragma once

#include "ButtonPalette.h"
#include "CaptionLayout.h"
#include "FaceStyle.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// Everything one drawing of a button reads, as plain values. The drawing may
// change its own copy (a style that draws with a temporary colour or font).
struct ButtonLook {
    // Size in device-independent pixels; the image holds devicePixelRatio
    // device pixels for each.
    int width = 0;
    int height = 0;
    qreal devicePixelRatio = 1.0;
    FaceStyle buttonType{};
    PaletteScheme colorScheme = PaletteScheme::System;
    bool enabled = true;
    bool isOver = false;
    bool hasFocus = false;
    bool showFocusRect = true;
    // The container asks for the default-button look.
    bool defaultLook = false;
    bool checkBoxBehaviour = false;
    bool value = false;
    int specialEffect = 0;

    QString caption;
    QFont font;
    CaptionLayout text;
    QRect focusRect;

    ButtonPalette palette;
    PaletteSource paletteSource;
    // BackOver, swapped in for BackColor while hovered with scheme 2.
    quint32 backOver = 0;

    QImage pictureNormal;
    QImage pictureOver;
    PicturePlace picturePosition = PicturePlace::Left;
    bool useMaskColor = true;
    bool useGreyscale = false;
    int picX = 0;
    int picY = 0;
    int picWidth = 0;
    int picHeight = 0;

    // The parent's pixels behind the control, for the see-through face.
    QImage backdrop;
};
