#pragma once

#include <QList>
#include <QRect>
#include <QRegion>

// The pixels of an ellipse inscribed in a rectangle: a pixel belongs to it
// when its centre lies inside. The result is symmetric left to right and
// top to bottom, so the button's elliptic window shape and the ring drawn
// on its edge are built from the same pixels.
class EllipseSpans {
public:
    // One horizontal run of pixels [left, right] on row y.
    struct Span {
        int y = 0;
        int left = 0;
        int right = 0;
    };

    // The rows of the ellipse inscribed in `box`, top to bottom.
    static QList<Span> spans(const QRect &box);
    static QRegion region(const QRect &box);
};
