#pragma once

#include "CaptionLayout.h"
#include "DrawingStates.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class ButtonCanvas;
class QIcon;

// Size, place and draw the button's picture.
class ButtonPictures {
public:
    // Gaps between the caption and a picture beside it, or above or below it.
    static constexpr int captionGapX = 4;
    static constexpr int captionGapY = 2;

    // Size in pixels of the picture; empty without a picture.
    static QSize MeasurePicture(const QImage &picture);
    // Top-left position of the picture for the caption layout. Without any
    // picture the previous position `current` stays; an empty caption or an
    // unknown position centres the picture as Behind does.
    static QPoint PlacePicture(const QImage &pictureNormal, const QImage &pictureOver,
                               const QString &caption, PicturePlace picturePosition,
                               const CaptionLayout &text, QSize pictureSize, int width, int height,
                               QPoint current);
    // An icon as a picture of `size` device-independent pixels, rendered at
    // a device pixel ratio; where the icon is transparent the picture is
    // too, so that it shows the mask colour when drawn.
    static QImage fromIcon(const QIcon &icon, QSize size, qreal ratio = 1.0);
    // The picture of one look, its effect copies first. Without a normal
    // picture nothing is drawn.
    static void DrawPicture(ButtonCanvas &canvas, PictureState state);
};
