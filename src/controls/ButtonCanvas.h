#pragma once

#include "ButtonLook.h"
#include "DevicePixels.h"
#include "DrawingStates.h"
#include "PictureComposition.h"

#include <QImage>
#include <QPoint>
#include <QRect>

// The drawing primitives of a button face, drawing into the button's image.
// Rectangles are given as x, y, width, height; lines exclude their end point.
// All positions and sizes are device-independent pixels: the image holds
// look.devicePixelRatio device pixels for each of them, so that one pixel of
// a recipe covers a block of the image and the caption is drawn at the
// image's full resolution. The canvas also keeps the drawing's registers:
// the pen position, the current text colour and the caption style drawn last.
class ButtonCanvas {
public:
    ButtonCanvas(QImage &image, ButtonLook &look, FaceState state, CaptionStyle lastTextStyle);

    ButtonLook &look() { return m_look; }
    const ButtonPalette &palette() const { return m_look.palette; }
    int width() const { return m_look.width; }
    int height() const { return m_look.height; }
    // The face state being drawn.
    FaceState state() const { return m_state; }
    QImage &image() { return m_image; }
    CaptionStyle lastTextStyle() const { return m_lastTextStyle; }
    void setLastTextStyle(CaptionStyle style) { m_lastTextStyle = style; }
    quint32 textColor() const { return m_textColor; }

    void FillBox(int x, int y, int width, int height, quint32 color);
    void FrameBox(int x, int y, int width, int height, quint32 color);
    void DrawLine(int x1, int y1, int x2, int y2, quint32 color);
    void PutPixel(int x, int y, quint32 color);
    // The ellipse inscribed in the rectangle: a ring two pixels wide in
    // outline around the fill. Its outer edge is the elliptic window shape.
    void DrawEllipse(int x, int y, int width, int height, quint32 outline, quint32 fill);
    // Two rings of lines; offset 0 puts the outer ring on the client edge,
    // -1 one pixel inside. outerOnly stops after the outer ring.
    void DrawBevel(quint32 c1, quint32 c2, quint32 c3, quint32 c4, int offset, bool outerOnly);
    // The dotted focus rectangle on the look's focus rectangle, when the
    // button has the focus and shows it.
    void DrawFocus();
    // The caption text in one colour, transparent, on a rectangle.
    void drawCaptionText(const QRect &rect, quint32 color);

    // A picture at `at` in the button's picture size, its mask colour
    // transparent when the look uses it: its own pixels, grey, or blended
    // 2:1 with the face.
    void BlitPicture(const QImage &picture, QPoint at, bool grey = false, bool blend = false);
    // The picture's shape in one colour; darkOnly keeps only its dark pixels.
    void BlitSilhouette(const QImage &picture, QPoint at, quint32 color, bool darkOnly);

private:
    void lineTo(int x, int y, quint32 color);
    // Fills the image pixels of a rectangle of device-independent pixels.
    void fillDevice(const QRect &area, QRgb pixel);
    void invertFocusPixel(int x, int y, quint32 textColor);
    PictureComposition pictureComposition() const;
    void blit(const QImage &picture, QPoint at, const PictureComposition &composition);

    QImage &m_image;
    ButtonLook &m_look;
    DevicePixels m_device;
    FaceState m_state;
    CaptionStyle m_lastTextStyle;
    int m_penX = 0;
    int m_penY = 0;
    quint32 m_textColor = 0;
};
