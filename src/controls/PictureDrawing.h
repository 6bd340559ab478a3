#pragma once

#include <QImage>
#include <QPoint>

class ButtonCanvas;

// Draws the button's picture for each look, after the face.
class PictureDrawing
{
public:
    // pictureState: 0 up, 1 down, 2 disabled. Without a normal picture
    // nothing is drawn.
    static void DrawPicture(ButtonCanvas &canvas, int pictureState);

    // The picture at `at` in the button's picture size: its own pixels,
    // grey, or blended 2:1 with the face.
    static void plain(ButtonCanvas &canvas, const QImage &picture, QPoint at, bool grey = false, bool blend = false);
    // The picture's shape in one colour; darkOnly keeps only its dark pixels.
    static void silhouette(ButtonCanvas &canvas, const QImage &picture, QPoint at, quint32 color, bool darkOnly);
};
