/*
 * Chooses the picture, its offset and its composition from the button's state and style, then
 * sends each layer to the blitter. The up, down and disabled routines build on two helpers, one
 * for the picture's own pixels and one for a flat silhouette. Later layers cover earlier ones, so
 * effect copies and shadows must come before the picture.
 */
#include "PictureDrawing.h"

#include "ButtonCanvas.h"
#include "ColorMath.h"
#include "EffectCopies.h"
#include "PictureBlitter.h"

namespace {

// Without useMaskColor the mask stays unset and no pixel is skipped; the mask colour still serves
// as the fill under transparent pixels in blit.
PictureComposition baseComposition(ButtonCanvas &c)
{
    PictureComposition composition;
    if (c.look().useMaskColor)
        composition.mask = c.palette().MaskRGB;
    return composition;
}

void blit(ButtonCanvas &c, const QImage &picture, QPoint at, const PictureComposition &composition)
{
    const ButtonLook &look = c.look();
    PictureBlitter::BlitPicture(c.image(), at, QSize(look.picWidth, look.picHeight), picture, c.palette().MaskRGB,
                                composition);
}

// The number passed to DrawPictureEffect matches the shift of the picture drawn after it, here and
// in drawDown.
void drawUp(ButtonCanvas &c)
{
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    if (!look.isOver) {
        EffectCopies::DrawPictureEffect(c, 0, look.pictureNormal);
        // With greyscale on, style 9 shows grey and not the blend, because the composition tests
        // grey first.
        PictureDrawing::plain(c, look.pictureNormal, at, look.useGreyscale, look.buttonType == 9);
    } else if (look.buttonType == 9) {
        // The picture lifts up-left over its own shadow.
        EffectCopies::DrawPictureEffect(c, -1, look.pictureNormal);
        // For a picture at (10, 8) the shadow goes to (11, 9) and the picture to (9, 7). The
        // shadow takes the whole unmasked shape, light pixels included.
        PictureDrawing::silhouette(c, look.pictureNormal, at + QPoint(1, 1), c.palette().ShadowColor, false);
        PictureDrawing::plain(c, look.pictureNormal, at - QPoint(1, 1));
    } else {
        // A missing hover picture falls back to the normal one.
        const QImage &picture = look.pictureOver.isNull() ? look.pictureNormal : look.pictureOver;
        EffectCopies::DrawPictureEffect(c, 0, picture);
        PictureDrawing::plain(c, picture, at);
    }
}

void drawDown(ButtonCanvas &c)
{
    const ButtonLook &look = c.look();
    const QPoint at(look.picX, look.picY);
    const int type = look.buttonType;
    // Style 9 keeps the normal picture when pressed even if a hover picture exists. Other styles
    // use the hover picture whenever there is one, hovered or not, and draw it without effect
    // copies.
    if (look.pictureOver.isNull() || type == 9) {
        // Styles 5 and 9 stay in place when pressed; the others move one pixel right and down.
        const int d = (type == 5 || type == 9) ? 0 : 1;
        EffectCopies::DrawPictureEffect(c, d, look.pictureNormal);
        PictureDrawing::plain(c, look.pictureNormal, at + QPoint(d, d));
    } else {
        const int d = type == 5 ? 0 : 1;
        PictureDrawing::plain(c, look.pictureOver, at + QPoint(d, d));
    }
}

void drawDisabled(ButtonCanvas &c)
{
    const ButtonLook &look = c.look();
    const ButtonPalette &p = c.palette();
    const QPoint at(look.picX, look.picY);
    const int type = look.buttonType;
    if (type == 3) {
        PictureDrawing::plain(c, look.pictureNormal, at + QPoint(1, 1), true);
    } else if (type == 5 || type == 6 || type == 9) {
        // Style 9 lightens the shadow colour by 13 per channel, or by 6 with a soft bevel, since
        // ShiftColor halves the offset.
        const quint32 color =
            type == 9 ? ColorMath::ShiftColor(p.ShadowColor, 13, false, look.paletteSource.softBevel) : p.ShadowColor;
        PictureDrawing::silhouette(c, look.pictureNormal, at, color, true);
    } else {
        // The highlight copy goes first so that the shadow covers all but its lower-right rim,
        // which makes the picture look engraved. Light picture pixels are left out of both copies
        // and let the face show.
        PictureDrawing::silhouette(c, look.pictureNormal, at + QPoint(1, 1), p.HighlightColor, true);
        PictureDrawing::silhouette(c, look.pictureNormal, at, p.ShadowColor, true);
    }
}

} // namespace

void PictureDrawing::plain(ButtonCanvas &canvas, const QImage &picture, QPoint at, bool grey, bool blend)
{
    PictureComposition composition = baseComposition(canvas);
    composition.grey = grey;
    composition.blend = blend;
    blit(canvas, picture, at, composition);
}

void PictureDrawing::silhouette(ButtonCanvas &canvas, const QImage &picture, QPoint at, quint32 color,
                                bool darkOnly)
{
    PictureComposition composition = baseComposition(canvas);
    composition.silhouette = color;
    composition.darkOnly = darkOnly;
    blit(canvas, picture, at, composition);
}

void PictureDrawing::DrawPicture(ButtonCanvas &canvas, int pictureState)
{
    const ButtonLook &look = canvas.look();
    if (look.pictureNormal.isNull())
        return;
    // An unknown state draws no picture, yet the caption step below still runs.
    switch (pictureState) {
    case 0:
        drawUp(canvas);
        break;
    case 1:
        drawDown(canvas);
        break;
    case 2:
        drawDisabled(canvas);
        break;
    default:
        break;
    }
    // A caption behind which the picture sits goes on top of it again; the
    // face-only style never shows a caption.
    if (look.picturePosition == 4 && look.buttonType != 10)
        canvas.DrawCaption(canvas.lastTextStyle());
}
