/*
 * Lays a picture over an opaque fill at the surface's resolution, composes it with a copy of the
 * pixels behind it, and writes back the part that lies on the surface. The surface must hold
 * 32-bit pixels, since its rows are written as QRgb.
 */
#include "PictureBlit.h"

#include "ColorMath.h"
#include "DevicePixels.h"

#include <QPainter>

#include <algorithm>

QImage PictureBlit::sourcePixels(const QImage &picture, QSize size, quint32 fill, qreal ratio) {
    // Both sizes are device-independent here: a 32-pixel picture with ratio 2 counts as 16, and at
    // a target ratio of 2 it fills 32 device pixels again.
    const QSize used = size.boundedTo(picture.deviceIndependentSize().toSize());
    QImage source(DevicePixels{ratio}.size(used), QImage::Format_RGB32);
    if (source.isNull())
        return source;
    // Set before the painter opens, so that drawing at (0, 0) scales the picture to this ratio.
    source.setDevicePixelRatio(ratio);
    source.fill(ColorMath::toQColor(fill));
    // Without smoothing a picture made for a lower ratio is enlarged pixel
    // by pixel, so its mask colour stays exact.
    QPainter painter(&source);
    painter.drawImage(QPoint(0, 0), picture);
    return source;
}

void PictureBlit::BlitPicture(QImage &surface, QPoint at, QSize size, const QImage &picture,
                              quint32 fill, const PictureComposition &composition) {
    if (size.isEmpty() || picture.isNull())
        return;
    const qreal ratio = surface.devicePixelRatio();
    const QImage source = sourcePixels(picture, size, fill, ratio);
    if (source.isNull())
        return;
    const DevicePixels device{ratio};
    const QRect area(QPoint(device.edge(at.x()), device.edge(at.y())), source.size());
    // The copy keeps the full size of the area even where it leaves the surface, so picture and
    // background pixels stay aligned.
    const QImage background = surface.copy(area);
    const QImage composed = composition.composed(background, source);

    // Clips the write: a 16-pixel picture at x 90 on a 100-pixel surface copies 10 pixels per row,
    // and one wholly outside copies none.
    const QRect visible = area.intersected(surface.rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(composed.constScanLine(y - area.y()));
        auto *to = reinterpret_cast<QRgb *>(surface.scanLine(y));
        std::copy(from + (visible.left() - area.x()), from + (visible.right() - area.x()) + 1,
                  to + visible.left());
    }
}
