#include "PictureBlit.h"

#include "ColorMath.h"

#include <QPainter>

QImage PictureBlit::sourcePixels(const QImage &picture, QSize size, quint32 fill) {
    const QSize used = size.boundedTo(picture.deviceIndependentSize().toSize());
    QImage source(used, QImage::Format_RGB32);
    if (source.isNull())
        return source;
    source.fill(ColorMath::toQColor(fill));
    QPainter painter(&source);
    painter.drawImage(QPoint(0, 0), picture);
    return source;
}

void PictureBlit::BlitPicture(QImage &surface, QPoint at, QSize size, const QImage &picture,
                              quint32 fill, const PictureComposition &composition) {
    if (size.isEmpty() || picture.isNull())
        return;
    const QImage source = sourcePixels(picture, size, fill);
    if (source.isNull())
        return;
    const QRect area(at, source.size());
    const QImage background = surface.copy(area);
    const QImage composed = composition.composed(background, source);

    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), composed);
}
