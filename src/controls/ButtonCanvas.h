#pragma once

#include "ButtonLook.h"

#include <QImage>
#include <QRect>
#include <QString>

// The drawing primitives of a button face, drawing into the button's image.
// Rectangles are given as x, y, width, height; lines exclude their end point.
class ButtonCanvas {
public:
    // state: the face state being drawn (0 up, 2 down).
    ButtonCanvas(QImage &image, ButtonLook &look, int state, int lastTextStyle);

    ButtonLook &look() { return m_look; }
    const ButtonPalette &palette() const { return m_look.palette; }
    int width() const { return m_look.width; }
    int height() const { return m_look.height; }
    int state() const { return m_state; }
    QImage &image() { return m_image; }
    int lastTextStyle() const { return m_lastTextStyle; }

    void FillBox(int x, int y, int width, int height, quint32 color);
    void FrameBox(int x, int y, int width, int height, quint32 color);
    void DrawLine(int x1, int y1, int x2, int y2, quint32 color);
    void PutPixel(int x, int y, quint32 color);
    void DrawEllipse(int x, int y, int width, int height, quint32 outline, quint32 fill);
    // Two rings of lines; offset 0 puts the outer ring on the client edge,
    // -1 one pixel inside. outerOnly stops after the outer ring.
    void DrawBevel(quint32 c1, quint32 c2, quint32 c3, quint32 c4, int offset, bool outerOnly);
    // The dotted focus rectangle on the look's focus rectangle, when the
    // button has the focus and shows it.
    void DrawFocus();

    // The caption in one of the caption styles 0 to 7.
    void DrawCaption(int style);
    // The caption text in one colour, transparent, on a rectangle.
    void drawCaptionText(const QRect &rect, quint32 color);

private:
    void lineTo(int x, int y, quint32 color);
    void invertFocusPixel(int x, int y, quint32 textColor);

    QImage &m_image;
    ButtonLook &m_look;
    int m_state;
    int m_lastTextStyle;
    int m_penX = 0;
    int m_penY = 0;
    quint32 m_textColor = 0;
};
