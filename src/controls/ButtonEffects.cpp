#include "ButtonEffects.h"

#include "ButtonCanvas.h"

void ButtonEffects::DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect) {
    // The SpecialEffect copies are not built yet: the caption is drawn plain.
    Q_UNUSED(canvas);
    Q_UNUSED(rect);
}

void ButtonEffects::DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture) {
    Q_UNUSED(canvas);
    Q_UNUSED(offset);
    Q_UNUSED(picture);
}
