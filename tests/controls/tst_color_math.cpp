/*
 * Checks the colour arithmetic of ColorMath and the palette that ButtonPalette builds from a
 * PaletteSource. Colours are numbers with blue in the high byte and red in the low one, so
 * 0xFF0000 is blue. The first three tests feed table rows to one ColorMath function each. The
 * palette tests start from sourceFor(), change a field or two and compare what BuildPalette
 * returns. System colours come from pinnedPalette(), and the expected numbers hold for those
 * values alone.
 */
#include "ButtonPalette.h"
#include "ColorMath.h"
#include "ControlsTestSupport.h"
#include "StrictWarnings.h"

#include <QTest>

class ColorMathTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before every data row, but initTestCase() just once, ahead of the first
    // init().
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() { pinAppearance(); }

    void shiftColor_data();
    void shiftColor();
    void blendWithWhite_data();
    void blendWithWhite();
    void translateColor_data();
    void translateColor();
    void palette_data();
    void palette();
    void fixedSchemeIgnoresColourProperties();
    void baseLightIsProportionalForType3();
};

void ColorMathTest::shiftColor_data() {
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("proportionalBlue");
    QTest::addColumn<bool>("softBevel");
    QTest::addColumn<quint32>("expected");

    // A value must have exactly the type of its column, so the quint32 literals need their u
    // suffix; a plain 0 would be an int.
    QTest::addRow("white stays white") << 0xFFFFFFu << 47 << false << false << 0xFFFFFFu;
    QTest::addRow("black stays black") << 0u << -64 << false << false << 0u;
    QTest::addRow("zero offset unchanged") << 0x804020u << 0 << false << false << 0x804020u;
    // A soft bevel halves the offset and drops the fraction: -25 gives -12, so 0x80 (128) becomes
    // 116, 0x74. An offset of 1 becomes 0 and changes nothing.
    QTest::addRow("soft -25 subtracts 12") << 0x808080u << -25 << false << true << 0x747474u;
    QTest::addRow("soft 47 adds 23") << 0x808080u << 47 << false << true << 0x979797u;
    QTest::addRow("soft 1 becomes 0") << 0x808080u << 1 << false << true << 0x808080u;
    // With proportional blue the blue byte moves by blue * offset / 192, while green and red move
    // by the full offset. A blue of 0xC0 is 192 and so still moves by the whole 48.
    QTest::addRow("proportional blue") << 0xC00000u << 48 << true << false << 0xF03030u;
    QTest::addRow("proportional blue darker") << 0xC08040u << -32 << true << false << 0xA06020u;
    // Blue is 100 here: 100 * -10 / 192 is -5.2, cut to -5, which leaves 95 or 0x5F. Rounding down
    // would give 0x5E.
    QTest::addRow("proportional truncates toward zero")
        << 0x640000u << -10 << true << false << 0x5F0000u;
    // Channels clamp one by one with no carry into the next: 0xF0 + 20 stops at 0xFF, while 0x10 +
    // 20 is a plain 0x24.
    QTest::addRow("upward clamps at 255") << 0xFF10F0u << 20 << false << false << 0xFF24FFu;
    QTest::addRow("downward clamps at 0") << 0x102030u << -40 << false << false << 0x000008u;
    QTest::addRow("large darkening") << 0xC8D0D4u << -192 << false << false << 0x081014u;
}

void ColorMathTest::shiftColor() {
    QFETCH(quint32, color);
    QFETCH(int, offset);
    QFETCH(bool, proportionalBlue);
    QFETCH(bool, softBevel);
    QFETCH(quint32, expected);
    QCOMPARE(ColorMath::ShiftColor(color, offset, proportionalBlue, softBevel), expected);
}

void ColorMathTest::blendWithWhite_data() {
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("amount");
    QTest::addColumn<quint32>("expected");

    QTest::addRow("black 176") << 0u << 176 << 0xB0B0B0u;
    QTest::addRow("blue 128") << 0xFF0000u << 128 << 0xFF8080u;
    QTest::addRow("white stays") << 0xFFFFFFu << 200 << 0xFFFFFFu;
    // Each channel goes amount/255 of its way to 255, cut to a whole number: 0x6A is 106, 149 *
    // 176 / 255 is 102, and 208 is 0xD0.
    QTest::addRow("selection 176") << 0x6A240Au << 176 << 0xD0BBB3u;
    QTest::addRow("none") << 0x123456u << 0 << 0x123456u;
    QTest::addRow("full") << 0x123456u << 255 << 0xFFFFFFu;
}

void ColorMathTest::blendWithWhite() {
    QFETCH(quint32, color);
    QFETCH(int, amount);
    QFETCH(quint32, expected);
    QCOMPARE(ColorMath::BlendWithWhite(color, amount), expected);
}

void ColorMathTest::translateColor_data() {
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("expected");

    QTest::addRow("plain RGB stays") << 0x123456u << 0x123456u;
    QTest::addRow("button face") << 0x8000000Fu << 0xC8D0D4u;
    QTest::addRow("button text") << 0x80000012u << 0u;
    QTest::addRow("scroll bar") << 0x80000000u << 0xA0A0A0u;
    QTest::addRow("window text") << 0x80000008u << 0x302010u;
    QTest::addRow("selection highlight") << 0x8000000Du << 0x6A240Au;
    QTest::addRow("3-D dark shadow") << 0x80000015u << 0x404040u;
    // A high byte of 0x80 makes the low part a system colour index. Index 0x63 has no colour, and
    // in the next row 0x01000005 must not be read as index 5.
    QTest::addRow("unknown index is black") << 0x80000063u << 0u;
    QTest::addRow("other form is black") << 0x01000005u << 0u;
}

void ColorMathTest::translateColor() {
    QFETCH(quint32, color);
    QFETCH(quint32, expected);
    QCOMPARE(ColorMath::TranslateColor(color, pinnedPalette()), expected);
}

namespace {

// The own, container and system colours all differ, so a palette entry taken from the wrong source
// shows up in the comparison.
PaletteSource sourceFor(PaletteScheme scheme) {
    PaletteSource s;
    s.colorScheme = scheme;
    s.backColor = 0x405060;
    s.foreColor = 0x0000FF;
    s.foreOver = 0x00FF00;
    s.maskColor = 0x8000000F;
    s.buttonType = FaceStyle::FlatHover;
    s.system = pinnedPalette();
    s.containerBack = 0x203040;
    s.containerText = 0xFFFFFF;
    return s;
}

} // namespace

void ColorMathTest::palette_data() {
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QList<quint32>>("expected");
    // Face, Shadow, Light, Highlight, DarkShadow, Text, TextOver, Accent,
    // AccentLight, MaskRGB, BaseLight.
    const QList<quint32> system{0xC8D0D4, 0x808080, 0xE3E3E3, 0xFFFFFF, 0x404040, 0,
                                0,        0x6A240A, 0xD0BBB3, 0xC8D0D4, 0xF8FFFF};
    QTest::addRow("1 system colours") << 1 << system;
    QTest::addRow("0 behaves as 1") << 0 << system;
    QTest::addRow("7 behaves as 1") << 7 << system;
    // Derived from the face 0x405060: shadow is 64 darker, light 31 lighter, highlight 47 lighter
    // and base light 48 lighter. The dark shadow clamps to 0.
    QTest::addRow("2 colour properties")
        << 2 << QList<quint32>{0x405060, 0x001020, 0x5F6F7F, 0x6F7F8F, 0,       0x0000FF,
                               0x00FF00, 0,        0x405060, 0xC8D0D4, 0x708090};
    // The accent light is not the 176 blend used for the system accent, which would turn 0x800000
    // into 0xD7B0B0.
    QTest::addRow("3 fixed grey") << 3
                                  << QList<quint32>{0xC0C0C0, 0x808080, 0xDFDFDF, 0xFFFFFF, 0, 0, 0,
                                                    0x800000, 0xD1ADAD, 0xC8D0D4, 0xF0F0F0};
    QTest::addRow("4 container colours")
        << 4 << QList<quint32>{0x203040, 0,        0x3F4F5F, 0x4F5F6F, 0,       0xFFFFFF,
                               0xFFFFFF, 0x6A240A, 0xD0BBB3, 0xC8D0D4, 0x506070};
}

void ColorMathTest::palette() {
    QFETCH(int, scheme);
    QFETCH(QList<quint32>, expected);
    // The scheme travels as an int so that rows can hold 0 and 7, which must fall back to scheme
    // 1.
    const ButtonPalette p =
        ButtonPalette::BuildPalette(sourceFor(static_cast<PaletteScheme>(scheme)));
    // The order must match the column list in palette_data(), since entries are compared by
    // position.
    const QList<quint32> actual{p.FaceColor,      p.ShadowColor,     p.LightColor,
                                p.HighlightColor, p.DarkShadowColor, p.TextColor,
                                p.TextOverColor,  p.AccentColor,     p.AccentLightColor,
                                p.MaskRGB,        p.BaseLightColor};
    QCOMPARE(actual, expected);
}

void ColorMathTest::fixedSchemeIgnoresColourProperties() {
    PaletteSource s = sourceFor(PaletteScheme::FixedGrey);
    s.backColor = 0x0000FF;
    s.softBevel = true;
    QCOMPARE(ButtonPalette::BuildPalette(s).FaceColor, 0xC0C0C0u);
}

void ColorMathTest::baseLightIsProportionalForType3() {
    PaletteSource s = sourceFor(PaletteScheme::OwnColors);
    s.backColor = 0xC00000;
    s.buttonType = FaceStyle::BlueGradient;
    // A blue of 0xC0 gives the same result with and without proportional blue, so these two checks
    // cannot tell the styles apart. With 0x60 below they differ: 96 + 48 is 0x90, but 96 + 96 * 48
    // / 192 is 0x78.
    QCOMPARE(ButtonPalette::BuildPalette(s).BaseLightColor, 0xF03030u);
    s.buttonType = FaceStyle::FlatHover;
    QCOMPARE(ButtonPalette::BuildPalette(s).BaseLightColor, 0xF03030u);
    s.backColor = 0x600000;
    QCOMPARE(ButtonPalette::BuildPalette(s).BaseLightColor, 0x903030u);
    s.buttonType = FaceStyle::BlueGradient;
    QCOMPARE(ButtonPalette::BuildPalette(s).BaseLightColor, 0x783030u);
}

// The test class lives in a .cpp file, so the code moc generates for it has to be included at the
// end; without it the program does not link.
QTEST_MAIN(ColorMathTest)
#include "tst_color_math.moc"
