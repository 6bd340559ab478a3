#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class ButtonCanvas;
struct CaptionLayout;

// Size, place and draw the button's picture.
class ButtonPictures {
public:
    // Size in pixels of the picture; empty without a picture.
    static QSize MeasurePicture(const QImage &picture);
    // Top-left position of the picture for the caption layout. current is
    // the previous position, kept when the position number is unknown.
    static QPoint PlacePicture(const QImage &pictureNormal, const QImage &pictureOver,
                               const QString &caption, int picturePosition,
                               const CaptionLayout &text, QSize pictureSize, int width, int height,
                               QPoint current);
    // pictureState: 0 up, 1 down, 2 disabled.
    static void DrawPicture(ButtonCanvas &canvas, int pictureState);
};
