/*
 * Chooses rectangles and colours for the caption and leaves the text itself to the canvas. Normal,
 * hover and pressed captions call ButtonEffects first, so that its copies end up beneath the text,
 * while the embossed kinds paint the text twice themselves. The style is recorded on the canvas
 * before anything is drawn, even for an empty caption.
 */
#include "ButtonCaption.h"

#include "ButtonCanvas.h"
#include "ButtonEffects.h"
#include "ColorMath.h"

void ButtonCaption::DrawCaption(ButtonCanvas &canvas, CaptionStyle style) {
    canvas.setLastTextStyle(style);
    const ButtonLook &look = canvas.look();
    const ButtonPalette &p = look.palette;
    const CaptionLayout &t = look.text;
    const bool soft = look.paletteSource.softBevel;
    switch (style) {
    case CaptionStyle::Normal:
        ButtonEffects::DrawCaptionEffect(canvas, t.TextRect);
        canvas.drawCaptionText(t.TextRect, p.TextColor);
        break;
    case CaptionStyle::Hover:
        ButtonEffects::DrawCaptionEffect(canvas, t.TextRect);
        canvas.drawCaptionText(t.TextRect, p.TextOverColor);
        break;
    case CaptionStyle::Pressed:
        ButtonEffects::DrawCaptionEffect(canvas, t.PressedTextRect);
        // Rounded fills its pressed face from the shadow colour, so its caption takes the light
        // colour there.
        canvas.drawCaptionText(t.PressedTextRect, look.buttonType == FaceStyle::Rounded
                                                      ? p.LightColor
                                                      : p.TextOverColor);
        break;
    // The highlight pass must come first: where the two texts overlap, the shadow-coloured one has
    // to stay on top.
    case CaptionStyle::Embossed:
        canvas.drawCaptionText(t.PressedTextRect, p.HighlightColor);
        canvas.drawCaptionText(t.TextRect, p.ShadowColor);
        break;
    case CaptionStyle::Greyed:
        canvas.drawCaptionText(t.TextRect, p.ShadowColor);
        break;
    case CaptionStyle::DarkenedBase:
        canvas.drawCaptionText(t.TextRect,
                               ColorMath::ShiftColor(p.BaseLightColor, -104, true, soft));
        break;
    case CaptionStyle::FaceEmbossed:
        canvas.drawCaptionText(t.PressedTextRect, p.HighlightColor);
        canvas.drawCaptionText(t.TextRect, p.FaceColor);
        break;
    case CaptionStyle::LightOnShadow:
        canvas.drawCaptionText(t.PressedTextRect,
                               ColorMath::ShiftColor(p.ShadowColor, -50, false, soft));
        canvas.drawCaptionText(t.TextRect, p.HighlightColor);
        break;
    default:
        // Reuses the colour left by the last caption or focus drawing, which is 0 on a fresh
        // canvas.
        canvas.drawCaptionText(t.TextRect, canvas.textColor());
        break;
    }
}
