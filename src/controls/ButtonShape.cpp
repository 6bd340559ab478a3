#include "ButtonShape.h"

#include <initializer_list>

namespace {

QRegion withoutPixels(int width, int height, std::initializer_list<QPoint> pixels) {
    QRegion region(0, 0, width, height);
    for (const QPoint &p : pixels)
        region -= QRegion(p.x(), p.y(), 1, 1);
    return region;
}

} // namespace

bool ButtonShape::isRectangular(int buttonType) {
    switch (buttonType) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 13:
    case 14:
        return false;
    default:
        return true;
    }
}

QRegion ButtonShape::BuildShape(int buttonType, int width, int height) {
    const int r = width - 1;
    const int b = height - 1;
    switch (buttonType) {
    case 1:
    case 14:
        return withoutPixels(width, height, {{0, 0}, {r, 0}, {0, b}, {r, b}});
    case 5:
        return withoutPixels(width, height, {{r, 0}, {0, b}});
    case 3:
    case 4:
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
    case 13:
        return QRegion(0, 0, width, height, QRegion::Ellipse);
    default:
        return QRegion(0, 0, width, height);
    }
}

QRect ButtonShape::focusRect(int buttonType, int width, int height) {
    const QRect client(0, 0, width, height);
    if (buttonType >= 7 && buttonType <= 13)
        return client.adjusted(3, 3, -3, -3);
    if (buttonType == 14)
        return client.adjusted(5, 5, -5, -5).translated(1, 1);
    return client.adjusted(4, 4, -4, -4);
}
