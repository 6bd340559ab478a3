#include "ButtonPalette.h"

#include "ColorMath.h"

namespace {

quint32 systemColor(const PaletteSource &source, int index) {
    return ColorMath::TranslateColor(ColorMath::systemColor(index), source.system);
}

quint32 shift(const PaletteSource &source, quint32 color, int offset) {
    return ColorMath::ShiftColor(color, offset, false, source.softBevel);
}

void fromSystem(ButtonPalette &p, const PaletteSource &source) {
    p.FaceColor = systemColor(source, 15);
    p.ShadowColor = systemColor(source, 16);
    p.LightColor = systemColor(source, 22);
    p.HighlightColor = systemColor(source, 20);
    p.DarkShadowColor = systemColor(source, 21);
    p.TextColor = systemColor(source, 18);
    p.TextOverColor = p.TextColor;
    p.AccentColor = systemColor(source, 13);
    p.AccentLightColor = ColorMath::BlendWithWhite(p.AccentColor, 176);
}

// Bevel colours derived from the face colour (schemes 2 and 4).
void derivedBevels(ButtonPalette &p, const PaletteSource &source) {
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
    p.AccentLightColor = p.FaceColor;
}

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
    p.FaceColor = source.containerBack;
    derivedBevels(p, source);
    p.TextColor = source.containerText;
    p.TextOverColor = source.containerText;
    p.AccentColor = systemColor(source, 13);
    p.AccentLightColor = ColorMath::BlendWithWhite(p.AccentColor, 176);
}

} // namespace

ButtonPalette ButtonPalette::BuildPalette(const PaletteSource &source) {
    ButtonPalette p;
    switch (source.colorScheme) {
    case 2:
        fromProperties(p, source);
        break;
    case 3:
        fixedGrey(p);
        break;
    case 4:
        fromContainer(p, source);
        break;
    default:
        fromSystem(p, source);
        break;
    }
    p.MaskRGB = ColorMath::TranslateColor(source.maskColor, source.system);
    p.BaseLightColor =
        ColorMath::ShiftColor(p.FaceColor, 48, source.buttonType == 3, source.softBevel);
    return p;
}
