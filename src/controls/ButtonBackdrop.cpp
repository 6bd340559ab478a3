#include "ButtonBackdrop.h"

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

    // On a scaled screen the grab holds more pixels than the control; the
    // backdrop is kept in the control's own pixels. Where the control
    // reaches beyond its parent there is nothing behind it: black.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!grabbed.isNull()) {
        grabbed.setDevicePixelRatio(1.0);
        QPainter painter(&image);
        painter.setClipRect(area.intersected(parent->rect()).translated(-area.topLeft()));
        painter.drawPixmap(image.rect(), grabbed);
    }
    return image;
}
