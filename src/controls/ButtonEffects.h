#pragma once

#include <QImage>
#include <QRect>

class ButtonCanvas;

// The SpecialEffect copies drawn under a caption or picture.
class ButtonEffects {
public:
    // Values of the SpecialEffect property; 0 or less draws no copies, more
    // than Shadow draws a shadow too.
    static constexpr int Raised = 1; // dark copy below-right, light copy above-left
    static constexpr int Sunken = 2; // light copy below-right, dark copy above-left
    static constexpr int Shadow = 3; // a single dark copy below-right

    static void DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect);
    // offset moves both copies: -1 under the lifted picture of the hovered
    // flat style, 1 under a pressed picture.
    static void DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture);

    // Colours of the copy below-right and of the copy above-left.
    static quint32 lowerCopyColor(int specialEffect, quint32 base, bool softBevel);
    static quint32 upperCopyColor(int specialEffect, quint32 base, bool softBevel);
};
