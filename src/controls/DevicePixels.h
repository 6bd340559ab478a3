#pragma once

#include <QRect>
#include <QSize>
#include <QtMath>

// Maps the device-independent pixels in which every drawing step is given
// onto the pixels of an image drawn at a device pixel ratio. A pixel edge at
// x lies at device x * ratio, rounded as the raster paints a rectangle (the
// device pixels whose centres it covers), so that neighbouring rectangles
// tile without gaps or overlaps. At ratio 1 everything maps onto itself.
struct DevicePixels {
    qreal ratio = 1.0;

    int edge(int x) const { return ratio == 1.0 ? x : qCeil(x * ratio - 0.5); }

    QRect rect(const QRect &r) const {
        const int left = edge(r.x());
        const int top = edge(r.y());
        return {left, top, edge(r.x() + r.width()) - left, edge(r.y() + r.height()) - top};
    }

    QSize size(const QSize &s) const { return {edge(s.width()), edge(s.height())}; }
};
