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
    // `at` and `size` are device-independent pixels; the composition runs on
    // the surface's own pixels, with the picture scaled to the surface's
    // device pixel ratio (a picture made for that ratio is used as it is).
    static void BlitPicture(QImage &surface, QPoint at, QSize size, const QImage &picture,
                            quint32 fill, const PictureComposition &composition);
    // The opaque picture as the composition reads it: `picture` over `fill`,
    // cut to `size`, in device pixels of `ratio`.
    static QImage sourcePixels(const QImage &picture, QSize size, quint32 fill, qreal ratio = 1.0);
};
