/*
 * Computes which pixels of a button belong to its style's outline, once in device-independent
 * pixels, once in the image's own pixels and once as a widget mask. Cut-corner styles scale the
 * basic region, while the ellipse is traced anew from the scaled box so that its edge stays fine.
 * Nothing is stored between calls.
 */
#include "ButtonShape.h"

#include "DevicePixels.h"
#include "EllipseSpans.h"

#include <QtMath>

#include <initializer_list>

namespace {

// Pixels that lie outside the rectangle or are listed twice subtract nothing, so faces too small
// for separate corners need no special case.
QRegion withoutPixels(int width, int height, std::initializer_list<QPoint> pixels) {
    QRegion region(0, 0, width, height);
    for (const QPoint &p : pixels)
        region -= QRegion(p.x(), p.y(), 1, 1);
    return region;
}

} // namespace

// Has to name the same styles as the cut cases in BuildShape; a style missing here would be
// reported as needing no mask.
bool ButtonShape::isRectangular(FaceStyle style) {
    switch (style) {
    case FaceStyle::Classic:
    case FaceStyle::BlueGradient:
    case FaceStyle::Rounded:
    case FaceStyle::Bright:
    case FaceStyle::Ellipse:
    case FaceStyle::VerticalGradient:
        return false;
    default:
        return true;
    }
}

QRegion ButtonShape::BuildShape(FaceStyle style, int width, int height) {
    const int r = width - 1;
    const int b = height - 1;
    switch (style) {
    case FaceStyle::Classic:
    case FaceStyle::VerticalGradient:
        return withoutPixels(width, height, {{0, 0}, {r, 0}, {0, b}, {r, b}});
    case FaceStyle::Bright:
        return withoutPixels(width, height, {{r, 0}, {0, b}});
    case FaceStyle::BlueGradient:
    case FaceStyle::Rounded:
        return withoutPixels(width, height,
                             {{0, 0},
                              {1, 0},
                              {0, 1},
                              {r, 0},
                              {r - 1, 0},
                              {r, 1},
                              {0, b},
                              {1, b},
                              {0, b - 1},
                              {r, b},
                              {r - 1, b},
                              {r, b - 1}});
    case FaceStyle::Ellipse:
        return EllipseSpans::region(QRect(0, 0, width, height));
    default:
        return QRegion(0, 0, width, height);
    }
}

QRegion ButtonShape::deviceShape(FaceStyle style, int width, int height, qreal ratio) {
    const DevicePixels device{ratio};
    if (style == FaceStyle::Ellipse)
        return EllipseSpans::region(device.rect(QRect(0, 0, width, height)));
    QRegion region;
    for (const QRect &r : BuildShape(style, width, height))
        region += device.rect(r);
    return region;
}

QRegion ButtonShape::windowMask(FaceStyle style, int width, int height, qreal ratio) {
    if (ratio == 1.0 || style != FaceStyle::Ellipse)
        return BuildShape(style, width, height);
    QRegion region;
    // Dividing and rounding down maps each device run to the widget pixels it touches: at ratio 2,
    // row 5 from 3 to 10 becomes row 2 from 1 to 5. Runs that land on the same row merge in the
    // region.
    for (const EllipseSpans::Span &s :
         EllipseSpans::spans(DevicePixels{ratio}.rect(QRect(0, 0, width, height))))
        region += QRect(QPoint(qFloor(s.left / ratio), qFloor(s.y / ratio)),
                        QPoint(qFloor(s.right / ratio), qFloor(s.y / ratio)));
    return region;
}

// The first range test relies on the numeric order of FaceStyle, 7 to 13. An 80 x 30 button of
// those styles gets 74 x 24 at (3, 3).
QRect ButtonShape::focusRect(FaceStyle style, int width, int height) {
    const QRect client(0, 0, width, height);
    // The flat styles, the see-through and the ellipse.
    if (style >= FaceStyle::ThinBorder && style <= FaceStyle::Ellipse)
        return client.adjusted(3, 3, -3, -3);
    // The shift makes the gaps uneven: 6 pixels at the left and top, 4 at the right and bottom.
    if (style == FaceStyle::VerticalGradient)
        return client.adjusted(5, 5, -5, -5).translated(1, 1);
    return client.adjusted(4, 4, -4, -4);
}
