/*
 * Draws shifted copies of a caption or picture in colours derived from a palette base, 40 steps
 * lighter or darker. Both drawing methods must run before the real caption or picture, which then
 * covers the middle of the copies. An effect of 0 or less returns before anything is drawn.
 */
#include "ButtonEffects.h"

#include "ButtonCanvas.h"
#include "ColorMath.h"

namespace {

bool drawsCopies(int effect) {
    return effect >= ButtonEffects::Raised;
}

// Raised and sunken add a second copy above-left; a shadow has none.
bool drawsUpperCopy(int effect) {
    return effect < ButtonEffects::Shadow;
}

} // namespace

quint32 ButtonEffects::lowerCopyColor(int specialEffect, quint32 base, bool softBevel) {
    // Anything but Sunken darkens here, which is how Shadow gets its dark copy.
    return ColorMath::ShiftColor(base, specialEffect == Sunken ? 40 : -40, false, softBevel);
}

quint32 ButtonEffects::upperCopyColor(int specialEffect, quint32 base, bool softBevel) {
    return ColorMath::ShiftColor(base, specialEffect == Sunken ? -40 : 40, false, softBevel);
}

void ButtonEffects::DrawCaptionEffect(ButtonCanvas &canvas, const QRect &rect) {
    const ButtonLook &look = canvas.look();
    const int effect = look.specialEffect;
    if (!drawsCopies(effect))
        return;
    const ButtonPalette &p = look.palette;
    const FaceStyle style = look.buttonType;
    // The base follows the fill behind the text: a hovered, raised flat button is filled with
    // AccentLightColor, so outside the OwnColors scheme its copies start from that colour.
    quint32 base = p.FaceColor;
    if (style == FaceStyle::BlueGradient || style == FaceStyle::Rounded ||
        style == FaceStyle::VerticalGradient)
        base = p.BaseLightColor;
    else if (style == FaceStyle::FlatHover && canvas.state() == FaceState::Up && look.isOver &&
             look.colorScheme != PaletteScheme::OwnColors)
        base = p.AccentLightColor;
    const bool soft = look.paletteSource.softBevel;
    canvas.drawCaptionText(rect.translated(1, 1), lowerCopyColor(effect, base, soft));
    if (drawsUpperCopy(effect))
        canvas.drawCaptionText(rect.translated(-1, -1), upperCopyColor(effect, base, soft));
}

void ButtonEffects::DrawPictureEffect(ButtonCanvas &canvas, int offset, const QImage &picture) {
    const ButtonLook &look = canvas.look();
    const int effect = look.specialEffect;
    if (!drawsCopies(effect))
        return;
    const ButtonPalette &p = look.palette;
    quint32 base = p.FaceColor;
    if (look.buttonType == FaceStyle::BlueGradient)
        base = p.BaseLightColor;
    else if (offset == -1 && look.colorScheme != PaletteScheme::OwnColors)
        base = p.AccentLightColor;
    const bool soft = look.paletteSource.softBevel;
    // With picX 10 and offset -1 the copies go to x 10 and x 8, one pixel either side of 9.
    const QPoint at(look.picX + offset, look.picY + offset);
    canvas.BlitSilhouette(picture, at + QPoint(1, 1), lowerCopyColor(effect, base, soft), false);
    if (drawsUpperCopy(effect))
        canvas.BlitSilhouette(picture, at - QPoint(1, 1), upperCopyColor(effect, base, soft),
                              false);
}
