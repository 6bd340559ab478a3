#pragma once

#include <QBrush>
#include <QColor>

// The one colour a brush shows when it fills an area. A textured or
// gradient brush reports black as its colour; what the eye sees there is
// the mean colour of its texture, or of its gradient.
class BrushColor {
public:
    static QColor of(const QBrush &brush);

private:
    static QColor meanOfTexture(const QImage &texture);
    static QColor meanOfGradient(const QGradient &gradient);
};
