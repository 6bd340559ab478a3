/*
 * Turns drawing calls in device-independent pixels into pixels of the button's image. Boxes,
 * frames, points and lines all end in fillDevice, which clips to the image; focus pixels are XORed
 * in place, text goes through a QPainter, and pictures go to PictureBlit. The pen position and
 * text colour carry over between calls: DrawLine leaves the pen where the next lineTo starts, and
 * a caption or focus drawing sets the colour that a later caption can reuse.
 */
#include "ButtonCanvas.h"

#include "ColorMath.h"
#include "EllipseSpans.h"
#include "PictureBlit.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

// Image and look are kept by reference, so both must outlive the canvas, and a recipe that alters
// the look is seen by later calls.
ButtonCanvas::ButtonCanvas(QImage &image, ButtonLook &look, FaceState state,
                           CaptionStyle lastTextStyle)
    : m_image(image), m_look(look), m_device{look.devicePixelRatio}, m_state(state),
      m_lastTextStyle(lastTextStyle) {}

void ButtonCanvas::fillDevice(const QRect &area, QRgb pixel) {
    // The area is in device pixels already. Clipping here lets recipes pass boxes that run past
    // the edge, such as FillBox(1, 1, w, h), without writing outside the scan line.
    const QRect pixels = area.intersected(m_image.rect());
    if (pixels.isEmpty())
        return;
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        std::fill(line + pixels.left(), line + pixels.right() + 1, pixel);
    }
}

void ButtonCanvas::FillBox(int x, int y, int width, int height, quint32 color) {
    if (width <= 0 || height <= 0)
        return;
    fillDevice(m_device.rect(QRect(x, y, width, height)), ColorMath::toQColor(color).rgb());
}

void ButtonCanvas::FrameBox(int x, int y, int width, int height, quint32 color) {
    if (width <= 0 || height <= 0)
        return;
    FillBox(x, y, width, 1, color);
    FillBox(x, y + height - 1, width, 1, color);
    FillBox(x, y, 1, height, color);
    FillBox(x + width - 1, y, 1, height, color);
}

void ButtonCanvas::PutPixel(int x, int y, quint32 color) {
    fillDevice(m_device.rect(QRect(x, y, 1, 1)), ColorMath::toQColor(color).rgb());
}

void ButtonCanvas::DrawLine(int x1, int y1, int x2, int y2, quint32 color) {
    // Bresenham from the start point up to, not including, the end point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and the loop paints (0, 0), (1, 0) and
    // (2, 1). Equal end points paint nothing.
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        PutPixel(x, y, color);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    // The pen rests on the unpainted end point, so a following lineTo paints that corner in its
    // own colour.
    m_penX = x2;
    m_penY = y2;
}

void ButtonCanvas::lineTo(int x, int y, quint32 color) {
    DrawLine(m_penX, m_penY, x, y, color);
}

void ButtonCanvas::DrawEllipse(int x, int y, int width, int height, quint32 outline, quint32 fill) {
    if (width <= 0 || height <= 0)
        return;
    // Drawn at the image's resolution: the outer ellipse in the outline
    // colour, then the ellipse two pixels inside it in the fill colour.
    const QRect outer = m_device.rect(QRect(x, y, width, height));
    const int pen = m_device.edge(2);
    const QRect inner = outer.adjusted(pen, pen, -pen, -pen);
    const QRgb outlinePixel = ColorMath::toQColor(outline).rgb();
    const QRgb fillPixel = ColorMath::toQColor(fill).rgb();
    for (const EllipseSpans::Span &s : EllipseSpans::spans(outer))
        fillDevice(QRect(s.left, s.y, s.right - s.left + 1, 1), outlinePixel);
    for (const EllipseSpans::Span &s : EllipseSpans::spans(inner))
        fillDevice(QRect(s.left, s.y, s.right - s.left + 1, 1), fillPixel);
}

void ButtonCanvas::DrawBevel(quint32 c1, quint32 c2, quint32 c3, quint32 c4, int offset,
                             bool outerOnly) {
    // With offset -1 and a width of 80, o is 1 and right is 78, one pixel in from each side. The
    // last line of the ring aims one pixel left of it because end points are left out, so c2 also
    // takes the bottom-left pixel that c1 painted first.
    const int o = std::abs(offset);
    const int right = m_look.width - 1 + offset;
    const int bottom = m_look.height - 1 + offset;
    m_penX = o;
    m_penY = bottom;
    lineTo(o, o, c1);
    lineTo(right, o, c1);
    lineTo(right, bottom, c2);
    lineTo(o - 1, bottom, c2);
    m_penX = o + 1;
    m_penY = bottom - 1;
    if (outerOnly)
        return;
    lineTo(o + 1, o + 1, c3);
    lineTo(right - 1, o + 1, c3);
    lineTo(right - 1, bottom - 1, c4);
    lineTo(o, bottom - 1, c4);
}

void ButtonCanvas::invertFocusPixel(int x, int y, quint32 textColor) {
    // Dotted: every other pixel is inverted; the pixels between are combined
    // with the text colour, which leaves them unchanged for black text.
    const QRgb mask =
        ((x + y) % 2 == 0) ? 0x00FFFFFFu : ColorMath::toQColor(textColor).rgb() & 0x00FFFFFFu;
    // XOR leaves the alpha byte alone, as the mask's top byte is zero, and undoes itself when
    // applied twice: 0xC0C0C0 becomes 0x3F3F3F and then 0xC0C0C0 again.
    const QRect pixels = m_device.rect(QRect(x, y, 1, 1)).intersected(m_image.rect());
    for (int row = pixels.top(); row <= pixels.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        for (int column = pixels.left(); column <= pixels.right(); ++column)
            line[column] ^= mask;
    }
}

void ButtonCanvas::DrawFocus() {
    if (!m_look.showFocusRect || !m_look.hasFocus)
        return;
    m_textColor = m_look.palette.TextColor;
    const QRect r = m_look.focusRect;
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    // Each pixel must be visited once, or the second XOR would erase the first. Hence the corners
    // belong to the rows, the columns start at top + 1 and end before bottom, and a rectangle one
    // pixel high or wide skips its second side.
    for (int x = left; x <= right; ++x) {
        invertFocusPixel(x, top, m_textColor);
        if (bottom != top)
            invertFocusPixel(x, bottom, m_textColor);
    }
    for (int y = top + 1; y < bottom; ++y) {
        invertFocusPixel(left, y, m_textColor);
        if (right != left)
            invertFocusPixel(right, y, m_textColor);
    }
}

void ButtonCanvas::drawCaptionText(const QRect &rect, quint32 color) {
    // Recorded before the empty test, so that the text colour register changes even when there is
    // no text to draw.
    m_textColor = color;
    if (m_look.caption.isEmpty())
        return;
    QPainter painter(&m_image);
    painter.setFont(m_look.font);
    painter.setPen(ColorMath::toQColor(color));
    painter.drawText(rect, CaptionLayout::drawFlags(), m_look.caption);
}

PictureComposition ButtonCanvas::pictureComposition() const {
    PictureComposition composition;
    // Without a mask colour in use the field keeps its default.
    if (m_look.useMaskColor)
        composition.mask = m_look.palette.MaskRGB;
    return composition;
}

void ButtonCanvas::blit(const QImage &picture, QPoint at, const PictureComposition &composition) {
    PictureBlit::BlitPicture(m_image, at, QSize(m_look.picWidth, m_look.picHeight), picture,
                             m_look.palette.MaskRGB, composition);
}

void ButtonCanvas::BlitPicture(const QImage &picture, QPoint at, bool grey, bool blend) {
    PictureComposition composition = pictureComposition();
    composition.grey = grey;
    composition.blend = blend;
    blit(picture, at, composition);
}

void ButtonCanvas::BlitSilhouette(const QImage &picture, QPoint at, quint32 color, bool darkOnly) {
    PictureComposition composition = pictureComposition();
    composition.silhouette = color;
    composition.darkOnly = darkOnly;
    blit(picture, at, composition);
}
