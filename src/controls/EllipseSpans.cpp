#include "EllipseSpans.h"

#include <QtMath>

QList<EllipseSpans::Span> EllipseSpans::spans(const QRect &box) {
    QList<Span> rows;
    if (box.width() <= 0 || box.height() <= 0)
        return rows;
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const double cx = box.x() + a;
    const double cy = box.y() + b;
    // Mirror images: x <-> mirrorX - x. Computing the right end from the
    // left one keeps the two sides equal whatever the rounding does.
    const int mirrorX = 2 * box.x() + box.width() - 1;
    for (int y = box.y(); y < box.y() + box.height(); ++y) {
        const double dy = (y + 0.5 - cy) / b;
        const double inside = 1.0 - dy * dy;
        if (inside < 0.0)
            continue;
        const double halfWidth = a * std::sqrt(inside);
        const int left = qCeil(cx - halfWidth - 0.5);
        const int right = mirrorX - left;
        if (left <= right)
            rows.append({y, left, right});
    }
    return rows;
}

QRegion EllipseSpans::region(const QRect &box) {
    QRegion result;
    for (const Span &s : spans(box))
        result += QRect(s.left, s.y, s.right - s.left + 1, 1);
    return result;
}
