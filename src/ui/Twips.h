#pragma once

#include <QRect>

// Window positions are laid out in twips; 15 twips make one pixel at 96 DPI
// and Qt's high-DPI scaling takes it from there.
constexpr int twipsToPixels(int twips) {
    return (twips + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}
