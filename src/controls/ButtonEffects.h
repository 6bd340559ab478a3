#pragma once

#include <QImage>
#include <QRect>

class ButtonCanvas;

// The raised, sunken and shadow copies of SpecialEffect.
class ButtonEffects {
public:
    static void DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect);
    static void DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture);
};
