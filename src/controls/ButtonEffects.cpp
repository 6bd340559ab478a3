#include "ButtonEffects.h"

#include "ButtonCanvas.h"
#include "ButtonPictures.h"
#include "ColorMath.h"

quint32 ButtonEffects::lowerCopyColor(int specialEffect, quint32 base, bool softBevel) {
    return ColorMath::ShiftColor(base, specialEffect == 2 ? 40 : -40, false, softBevel);
}

quint32 ButtonEffects::upperCopyColor(int specialEffect, quint32 base, bool softBevel) {
    return ColorMath::ShiftColor(base, specialEffect == 2 ? -40 : 40, false, softBevel);
}

void ButtonEffects::DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect) {
    const ButtonLook &look = canvas.look();
    const int effect = look.specialEffect;
    if (effect <= 0)
        return;
    const ButtonPalette &p = look.palette;
    quint32 base = p.FaceColor;
    if (look.buttonType == 3 || look.buttonType == 4 || look.buttonType == 14)
        base = p.BaseLightColor;
    else if (look.buttonType == 9 && canvas.state() == 0 && look.isOver && look.colorScheme != 2)
        base = p.AccentLightColor;
    const bool soft = look.paletteSource.softBevel;
    canvas.drawCaptionText(rect.translated(1, 1), lowerCopyColor(effect, base, soft));
    if (effect < 3)
        canvas.drawCaptionText(rect.translated(-1, -1), upperCopyColor(effect, base, soft));
}

void ButtonEffects::DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture) {
    const ButtonLook &look = canvas.look();
    const int effect = look.specialEffect;
    if (effect <= 0)
        return;
    const ButtonPalette &p = look.palette;
    quint32 base = p.FaceColor;
    if (look.buttonType == 3)
        base = p.BaseLightColor;
    else if (offset == -1 && look.colorScheme != 2)
        base = p.AccentLightColor;
    const bool soft = look.paletteSource.softBevel;
    const QPoint at(look.picX + offset, look.picY + offset);
    ButtonPictures::silhouette(canvas, picture, at + QPoint(1, 1),
                               lowerCopyColor(effect, base, soft), false);
    if (effect < 3)
        ButtonPictures::silhouette(canvas, picture, at - QPoint(1, 1),
                                   upperCopyColor(effect, base, soft), false);
}
