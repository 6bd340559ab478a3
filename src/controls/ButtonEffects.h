#pragma once

#include <QImage>
#include <QRect>

class ButtonCanvas;

// The SpecialEffect copies drawn under a caption or picture: 1 raised (dark
// copy below-right, light copy above-left), 2 sunken (the reverse), 3 and
// more a single dark shadow below-right; 0 or less none.
class ButtonEffects {
public:
    static void DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect);
    // offset moves both copies: -1 under the lifted picture of the hovered
    // flat style, 1 under a pressed picture.
    static void DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture);

    // Colours of the copy below-right and of the copy above-left.
    static quint32 lowerCopyColor(int specialEffect, quint32 base, bool softBevel);
    static quint32 upperCopyColor(int specialEffect, quint32 base, bool softBevel);
};
