/*
 * Computes the full set of plain RGB colours for a button from its colour scheme. BuildPalette
 * starts from an empty palette, lets one helper per scheme fill the face, bevel, text and accent
 * colours, and then adds the mask and base light colours that all schemes share. Within a helper
 * the face colour comes first, because the bevels and some accents are shifted from it.
 */
#include "ButtonPalette.h"

#include "ColorMath.h"

namespace {

quint32 systemColor(const PaletteSource &source, SystemColor index) {
    return ColorMath::TranslateColor(ColorMath::systemColor(index), source.system);
}

quint32 shift(const PaletteSource &source, quint32 color, int offset) {
    return ColorMath::ShiftColor(color, offset, false, source.softBevel);
}

void fromSystem(ButtonPalette &p, const PaletteSource &source) {
    p.FaceColor = systemColor(source, SystemColor::ButtonFace);
    p.ShadowColor = systemColor(source, SystemColor::ButtonShadow);
    p.LightColor = systemColor(source, SystemColor::Light3D);
    p.HighlightColor = systemColor(source, SystemColor::ButtonHighlight);
    p.DarkShadowColor = systemColor(source, SystemColor::DarkShadow3D);
    p.TextColor = systemColor(source, SystemColor::ButtonText);
    // With system colours the text does not change colour on hover.
    p.TextOverColor = p.TextColor;
    p.AccentColor = systemColor(source, SystemColor::Highlight);
    p.AccentLightColor = ColorMath::BlendWithWhite(p.AccentColor, 176);
}

// Bevel colours derived from the face colour (own and container colours).
void derivedBevels(ButtonPalette &p, const PaletteSource &source) {
    // Reads p.FaceColor, so the caller must set it beforehand. Negative offsets give the two
    // shadows, positive ones the two lights.
    p.ShadowColor = shift(source, p.FaceColor, -64);
    p.LightColor = shift(source, p.FaceColor, 31);
    p.HighlightColor = shift(source, p.FaceColor, 47);
    p.DarkShadowColor = shift(source, p.FaceColor, -192);
}

void fromProperties(ButtonPalette &p, const PaletteSource &source) {
    p.FaceColor = ColorMath::TranslateColor(source.backColor, source.system);
    derivedBevels(p, source);
    p.TextColor = ColorMath::TranslateColor(source.foreColor, source.system);
    p.TextOverColor = ColorMath::TranslateColor(source.foreOver, source.system);
    p.AccentColor = shift(source, p.FaceColor, -128);
    // The light accent equals the face here, so it does not stand out from it.
    p.AccentLightColor = p.FaceColor;
}

// Takes nothing from the source, so these colours stay the same under every system palette.
void fixedGrey(ButtonPalette &p) {
    p.FaceColor = 0xC0C0C0;
    p.ShadowColor = 0x808080;
    p.LightColor = 0xDFDFDF;
    p.HighlightColor = 0xFFFFFF;
    p.DarkShadowColor = 0;
    p.TextColor = 0;
    p.TextOverColor = 0;
    p.AccentColor = 0x800000;
    p.AccentLightColor = 0xD1ADAD;
}

void fromContainer(ButtonPalette &p, const PaletteSource &source) {
    // Used without TranslateColor because the container colours are already plain RGB.
    p.FaceColor = source.containerBack;
    derivedBevels(p, source);
    p.TextColor = source.containerText;
    p.TextOverColor = source.containerText;
    // The container supplies only background and text, so the accents come from the system
    // highlight.
    p.AccentColor = systemColor(source, SystemColor::Highlight);
    p.AccentLightColor = ColorMath::BlendWithWhite(p.AccentColor, 176);
}

} // namespace

ButtonPalette ButtonPalette::BuildPalette(const PaletteSource &source) {
    ButtonPalette p;
    switch (source.colorScheme) {
    case PaletteScheme::OwnColors:
        fromProperties(p, source);
        break;
    case PaletteScheme::FixedGrey:
        fixedGrey(p);
        break;
    case PaletteScheme::Container:
        fromContainer(p, source);
        break;
    default:
        fromSystem(p, source);
        break;
    }
    p.MaskRGB = ColorMath::TranslateColor(source.maskColor, source.system);
    // Must follow the switch, since it lightens the face colour chosen there. The third argument
    // is true only for the blue gradient style; the other shifts in this palette pass false.
    p.BaseLightColor = ColorMath::ShiftColor(
        p.FaceColor, 48, source.buttonType == FaceStyle::BlueGradient, source.softBevel);
    return p;
}
