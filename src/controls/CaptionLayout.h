#pragma once

#include "ButtonEnums.h"

#include <QFont>
#include <QRect>
#include <QString>

// Where the caption goes: measured word-wrapped with "&" mnemonics and
// centred in the part of the face that the picture leaves free.
struct CaptionLayout {
    QRect TextRect;
    QRect PressedTextRect;
    int TextWidth = 0;
    int TextHeight = 0;

    // Text flags used both to measure and to draw the caption.
    static int measureFlags();
    static int drawFlags();
    // A rectangle from exclusive edges.
    static QRect fromEdges(int left, int top, int right, int bottom);

    static CaptionLayout LayoutCaption(const QString &caption, const QFont &font,
                                       PicturePlace picturePosition, int width, int height,
                                       int pictureWidth, int pictureHeight);
};
