#pragma once

#include "CaptionLayout.h"
#include "FaceStyle.h"

#include <QImage>
#include <QString>

class QPainter;

// The rows of the review sheet that show pictures: the picture in each
// position, without its mask colour, under each special effect, lifted by
// the hovered flat style, in grey and disabled.
class PictureSheet {
public:
    static constexpr int rows = 2;
    static constexpr int cells = 6;

    // A small picture on the default mask grey (192, 192, 192): a blue
    // disc with a dark rim and a yellow centre.
    static QImage samplePicture();

    // Draws the rows from `top` down, one cell per look column.
    static void draw(QPainter &painter, int top, int labelWidth, int cellWidth, int cellHeight);

private:
    struct Cell {
        QString label;
        FaceStyle type = FaceStyle::Standard;
        PicturePlace position = PicturePlace::Left;
        int effect = 0;
        bool useMask = true;
        bool greyscale = false;
        bool hover = false;
        bool disabled = false;
    };

    static QImage renderCell(const Cell &cell, int width, int height);
};
