/*
 * Finds the caption's rectangle in three steps: it reserves the picture's side of the face,
 * measures the wrapped text in what remains, and centres the measured size there. The pressed
 * rectangle is the same one moved by a pixel, so both states wrap alike.
 */
#include "CaptionLayout.h"

#include <QFontMetrics>

int CaptionLayout::measureFlags() {
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

// The wrapping and mnemonic flags must match measureFlags, or lines would break differently from
// the measured size; the alignment differs so that each line is centred.
int CaptionLayout::drawFlags() {
    return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

QRect CaptionLayout::fromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

namespace {

// The area the caption may use, by picture position; unknown positions are
// laid out as "behind the caption".
QRect startRect(PicturePlace position, int w, int h, int picW, int picH) {
    switch (position) {
    case PicturePlace::Left:
        return CaptionLayout::fromEdges(picW + 1, 1, w - 2, h - 2);
    case PicturePlace::Right:
        return CaptionLayout::fromEdges(1, 1, w - 2 - picW, h - 2);
    case PicturePlace::Above:
        return CaptionLayout::fromEdges(1, picH + 1, w - 2, h - 2);
    case PicturePlace::Below:
        return CaptionLayout::fromEdges(1, 1, w - 2, h - 2 - picH);
    default:
        return CaptionLayout::fromEdges(1, 1, w - 2, h - 2);
    }
}

} // namespace

CaptionLayout CaptionLayout::LayoutCaption(const QString &caption, const QFont &font,
                                           PicturePlace picturePosition, int w, int h, int picW,
                                           int picH) {
    const QRect start = startRect(picturePosition, w, h, picW, picH);
    // A picture wider or higher than the face makes the start area negative. The clamp is for
    // measuring; the position below still begins at the unclamped corner.
    QRect wrapArea = start;
    if (wrapArea.width() < 0)
        wrapArea.setWidth(0);
    if (wrapArea.height() < 0)
        wrapArea.setHeight(0);

    CaptionLayout layout;
    if (!caption.isEmpty()) {
        const QRect measured = QFontMetrics(font).boundingRect(wrapArea, measureFlags(), caption);
        layout.TextWidth = measured.width();
        layout.TextHeight = measured.height();
    }
    // With a 16-pixel picture at the left of a 100 x 30 face and text of 40 x 13, start is (17,
    // 1), right is 57 and bottom 14, so dx is 21, dy is 8 and the text lands at (38, 9).
    const int right = start.left() + layout.TextWidth;
    const int bottom = start.top() + layout.TextHeight;

    int dx = (w - right) / 2;
    int dy = (h - bottom) / 2;
    if (picturePosition == PicturePlace::Right)
        dx = (w - right - picW - 4) / 2;
    else if (picturePosition == PicturePlace::Below)
        dy = (h - bottom - picH - 4) / 2;

    layout.TextRect =
        QRect(start.left() + dx, start.top() + dy, layout.TextWidth, layout.TextHeight);
    layout.PressedTextRect = layout.TextRect.translated(1, 1);
    return layout;
}
