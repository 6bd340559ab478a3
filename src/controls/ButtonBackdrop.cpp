#include "ButtonBackdrop.h"

#include "DevicePixels.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

QImage ButtonBackdrop::CaptureBackdrop(QWidget *control) {
    QWidget *parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return {};
    const QRect area = control->geometry();
    if (area.isEmpty())
        return {};

    control->resize(area.width(), 0);
    QPixmap grabbed = parent->grab(area);
    control->resize(area.size());

    // Kept at the control's device pixel ratio, like the face it is drawn
    // on. Where the control reaches beyond its parent there is nothing
    // behind it: black.
    const qreal ratio = control->devicePixelRatioF();
    QImage image(DevicePixels{ratio}.size(area.size()), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    if (!grabbed.isNull()) {
        QPainter painter(&image);
        painter.setClipRect(area.intersected(parent->rect()).translated(-area.topLeft()));
        painter.drawPixmap(QRectF(QPointF(0, 0), area.size()), grabbed, grabbed.rect());
    }
    return image;
}
