#pragma once

#include "PictureComposition.h"

#include <QImage>
#include <QPoint>
#include <QSize>

// Copies a picture onto an image through a PictureComposition.
class PictureBlit {
public:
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
