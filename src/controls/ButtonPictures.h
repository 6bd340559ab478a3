#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "PictureComposition.h"

class ButtonCanvas;
class QIcon;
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
    // An icon as a picture of `size` pixels; where the icon is transparent
    // the picture is too, so that it shows the mask colour when drawn.
    static QImage fromIcon(const QIcon &icon, QSize size);
    // pictureState: 0 up, 1 down, 2 disabled. Without a normal picture
    // nothing is drawn.
    static void DrawPicture(ButtonCanvas &canvas, int pictureState);

    // The picture at `at` in the button's picture size: its own pixels,
    // grey, or blended 2:1 with the face.
    static void plain(ButtonCanvas &canvas, const QImage &picture, QPoint at, bool grey = false,
                      bool blend = false);
    // The picture's shape in one colour; darkOnly keeps only its dark pixels.
    static void silhouette(ButtonCanvas &canvas, const QImage &picture, QPoint at, quint32 color,
                           bool darkOnly);

    // Composes `picture` onto `surface` at `at`, using at most `size` pixels
    // of it from its top-left corner. The picture is first laid over a
    // `fill` background, so that transparent pixels (icons, images with an
    // alpha channel) take that colour, which normally is the mask colour.
    static void BlitPicture(QImage &surface, QPoint at, QSize size, const QImage &picture,
                            quint32 fill, const PictureComposition &composition);
    // The opaque picture as the composition reads it: `picture` over `fill`,
    // cut to `size`.
    static QImage sourcePixels(const QImage &picture, QSize size, quint32 fill);
};
