/*
 * Draws button faces into images and checks them pixel by pixel, so a change in any tested colour
 * or edge position shows up as a failure. Most tests build a look with greyLook, adjust its flags,
 * render it with drawFace and read the returned image. The large golden table goes through
 * addPixel, one row per pixel, and a single test function replays it. Other tests count colours,
 * compare two renderings or hold the image against the window shape. The last one drives a real
 * Button widget and reads its surface. No test relies on state left by another.
 */
#include "Button.h"
#include "ButtonFaces.h"
#include "FaceTestSupport.h"
#include "StrictWarnings.h"

#include <QTest>

// Golden pixels of every face style (except the flat hover style 9, which
// has its own tests) with the fixed grey palette: face C0C0C0, shadow
// 808080, light DFDFDF, highlight FFFFFF, dark shadow 000000.
class FaceStylesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before each test function and again before each data row, so the warning
    // check is set up afresh for every golden pixel.
    void init() { failOnUnexpectedWarnings(); }

    // Qt Test finds a table by the slot name plus _data and then runs the test once per row.
    // Rename both together, or QFETCH has no table to read from.
    void goldenPixels_data();
    void goldenPixels();
    void gradientOffsets_data();
    void gradientOffsets();
    void styleTenShowsNoCaption();
    void ellipseCutsNothingInside();
    void ellipseRingMeetsShape_data();
    void ellipseRingMeetsShape();
    void disabledCaptionIsEmbossed();
    void pressedBrightCaptionStaysInPlace();
    void defaultGradientCaptionIsBold();
    void standardWithoutFocusRectNeverShowsFocus();
    void defaultButtonKeepsItsFontBold();
};

namespace {

// Flags that go with a look, all false for a plain button. goldenPixels_data fills them by
// position, so reordering these members would silently change which state its variants stand for.
struct Variant {
    bool over = false;
    bool focus = false;
    bool defaultLook = false;
};

// Appends one row to the table. The values are streamed in the order of the addColumn calls in
// goldenPixels_data. Qt Test checks the type of each value but not its meaning, so swapping two
// ints such as w and h would go unnoticed. The look travels as an int to match its column, and
// "%s" keeps the name from being read as a format string.
void addPixel(const char *name, int type, int w, int h, FaceLook look, Variant variant, int x,
              int y, quint32 expected) {
    QTest::addRow("%s", name) << type << w << h << int(look) << variant.over << variant.focus
                              << variant.defaultLook << x << y << expected;
}

} // namespace

void FaceStylesTest::goldenPixels_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("defaultLook");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<quint32>("expected");

    // Short names keep one pixel to a line. The disabled rows use the plain variant throughout.
    const auto up = FaceLook::Up;
    const auto down = FaceLook::Down;
    const auto off = FaceLook::Disabled;
    const Variant plain;
    const Variant over{true, false, false};
    const Variant focus{false, true, false};
    const Variant asDefault{false, false, true};

    // 1: dark frame around a two-ring bevel one pixel inside.
    addPixel("1 up frame", 1, 60, 24, up, plain, 0, 5, 0x000000);
    addPixel("1 up outer light", 1, 60, 24, up, plain, 1, 5, 0xFFFFFF);
    addPixel("1 up inner light", 1, 60, 24, up, plain, 2, 5, 0xFFFFFF);
    // A 60 x 24 face ends at column 59 and row 23, so column 58 and row 22 are the first pixels
    // inside the frame on the right and at the bottom.
    addPixel("1 up outer shadow", 1, 60, 24, up, plain, 58, 5, 0x808080);
    addPixel("1 up bottom shadow", 1, 60, 24, up, plain, 30, 22, 0x808080);
    addPixel("1 up face", 1, 60, 24, up, plain, 30, 8, 0xC0C0C0);
    // Pressing swaps the sides of the bevel: the shadow moves from column 58 to column 1 and the
    // highlight the other way, while the frame stays.
    addPixel("1 down outer shadow", 1, 60, 24, down, plain, 1, 5, 0x808080);
    addPixel("1 down right light", 1, 60, 24, down, plain, 58, 5, 0xFFFFFF);
    addPixel("1 down frame", 1, 60, 24, down, plain, 59, 5, 0x000000);
    addPixel("1 disabled light", 1, 60, 24, off, plain, 1, 5, 0xFFFFFF);
    addPixel("1 disabled frame", 1, 60, 24, off, plain, 30, 23, 0x000000);

    // 2: bevel on the edge; a dark frame around it for the default button.
    addPixel("2 up highlight", 2, 60, 24, up, plain, 0, 5, 0xFFFFFF);
    addPixel("2 up light", 2, 60, 24, up, plain, 1, 5, 0xDFDFDF);
    addPixel("2 up dark shadow", 2, 60, 24, up, plain, 59, 5, 0x000000);
    addPixel("2 up shadow", 2, 60, 24, up, plain, 58, 5, 0x808080);
    addPixel("2 up bottom", 2, 60, 24, up, plain, 30, 23, 0x000000);
    // The default frame takes the outermost pixel and pushes the bevel in by one: the highlight
    // goes from column 0 to 1, the light from 1 to 2 and the dark shadow from 59 to 58.
    addPixel("2 default frame", 2, 60, 24, up, asDefault, 0, 5, 0x000000);
    addPixel("2 default highlight", 2, 60, 24, up, asDefault, 1, 5, 0xFFFFFF);
    addPixel("2 default light", 2, 60, 24, up, asDefault, 2, 5, 0xDFDFDF);
    addPixel("2 default right", 2, 60, 24, up, asDefault, 58, 5, 0x000000);
    addPixel("2 down dark", 2, 60, 24, down, plain, 0, 5, 0x000000);
    addPixel("2 down shadow", 2, 60, 24, down, plain, 1, 5, 0x808080);
    addPixel("2 down right", 2, 60, 24, down, plain, 59, 5, 0xFFFFFF);
    addPixel("2 down inner right", 2, 60, 24, down, plain, 58, 5, 0xDFDFDF);
    // Pressed as default, there is one shadow ring inside the frame, and column 2 is already plain
    // face.
    addPixel("2 default down frame", 2, 60, 24, down, asDefault, 0, 5, 0x000000);
    addPixel("2 default down shadow", 2, 60, 24, down, asDefault, 1, 5, 0x808080);
    addPixel("2 default down face", 2, 60, 24, down, asDefault, 2, 5, 0xC0C0C0);
    addPixel("2 disabled highlight", 2, 60, 24, off, plain, 0, 5, 0xFFFFFF);

    // 3: blue gradient, rows 1 to 25 darkened by 1 to 25 (blue in proportion).
    addPixel("3 up row 10", 3, 60, 25, up, plain, 30, 10, 0xE6E6E4);
    // At height 25 the gradient falls one step a row, so ten rows below row 10 red and green are
    // ten lower: 0xE6 (230) becomes 0xDC (220). Blue falls faster over the same rows, from 0xE4
    // (228) to 0xD7 (215).
    addPixel("3 up row 20", 3, 60, 25, up, plain, 30, 20, 0xDCDCD7);
    addPixel("3 up frame", 3, 60, 25, up, plain, 0, 10, 0x003C73);
    addPixel("3 up corner", 3, 60, 25, up, plain, 1, 1, 0x104D7B);
    addPixel("3 up bottom line", 3, 60, 25, up, plain, 30, 23, 0xC0C0B4);
    addPixel("3 up second bottom", 3, 60, 25, up, plain, 30, 22, 0xD0D0C8);
    addPixel("3 up top line", 3, 60, 25, up, plain, 30, 1, 0xFFFFFF);
    addPixel("3 up second top", 3, 60, 25, up, plain, 30, 2, 0xFAFAFC);
    addPixel("3 up left line", 3, 60, 25, up, plain, 1, 10, 0xEBEBEA);
    addPixel("3 up right line", 3, 60, 25, up, plain, 58, 10, 0xCCCCC3);
    addPixel("3 hover bottom", 3, 60, 25, up, over, 30, 23, 0xE79600);
    addPixel("3 hover top", 3, 60, 25, up, over, 30, 1, 0xFFF3CE);
    addPixel("3 hover frame", 3, 60, 25, up, over, 1, 10, 0xFFB231);
    // Focus and the default look share this bottom line colour, while hover has its own.
    addPixel("3 focus bottom", 3, 60, 25, up, focus, 30, 23, 0x6B82EF);
    addPixel("3 default bottom", 3, 60, 25, up, asDefault, 30, 23, 0x6B82EF);
    addPixel("3 down row 10", 3, 60, 25, down, plain, 30, 10, 0xC1C1B9);
    addPixel("3 down bottom line", 3, 60, 25, down, plain, 30, 23, 0xE0E0D8);
    addPixel("3 down top line", 3, 60, 25, down, plain, 30, 1, 0xB0B0A7);
    addPixel("3 down frame", 3, 60, 25, down, plain, 59, 10, 0x003C73);
    addPixel("3 disabled fill", 3, 60, 25, off, plain, 30, 10, 0xD8D8D2);
    addPixel("3 disabled frame", 3, 60, 25, off, plain, 0, 10, 0x9C9C87);
    addPixel("3 disabled corner", 3, 60, 25, off, plain, 1, 1, 0xA8A896);

    // 4: light fill, highlight top-left ring, shadow bottom-right ring.
    addPixel("4 up fill", 4, 60, 24, up, plain, 30, 10, 0xDFDFDF);
    addPixel("4 up top highlight", 4, 60, 24, up, plain, 30, 2, 0xFFFFFF);
    addPixel("4 up left highlight", 4, 60, 24, up, plain, 2, 10, 0xFFFFFF);
    addPixel("4 up inner bottom", 4, 60, 24, up, plain, 30, 21, 0xC0C0C0);
    addPixel("4 up bottom shadow", 4, 60, 24, up, plain, 30, 22, 0x808080);
    addPixel("4 up right shadow", 4, 60, 24, up, plain, 58, 10, 0x808080);
    addPixel("4 up corner", 4, 60, 24, up, plain, 1, 1, 0x000000);
    addPixel("4 up frame", 4, 60, 24, up, plain, 0, 10, 0x000000);
    // The pressed face gets darker towards the left edge: 0x70 in the fill, 0x60 at column 2 and
    // 0x40 at column 1.
    addPixel("4 down fill", 4, 60, 24, down, plain, 30, 10, 0x707070);
    addPixel("4 down ring 1", 4, 60, 24, down, plain, 1, 10, 0x404040);
    addPixel("4 down ring 2", 4, 60, 24, down, plain, 2, 10, 0x606060);
    addPixel("4 down right inner", 4, 60, 24, down, plain, 57, 10, 0x808080);
    addPixel("4 down right outer", 4, 60, 24, down, plain, 58, 10, 0x707070);
    addPixel("4 down bottom", 4, 60, 24, down, plain, 30, 21, 0x808080);
    // The corner pixel has its own row because its 0x60 matches neither of the two lines on the
    // right, 0x80 at column 57 and 0x70 at column 58.
    addPixel("4 down corner diagonal", 4, 60, 24, down, plain, 57, 22, 0x606060);
    addPixel("4 disabled fill", 4, 60, 24, off, plain, 30, 10, 0xDFDFDF);

    // 5: brightened face, highlight frame and a darker outline.
    addPixel("5 up fill", 5, 60, 24, up, plain, 30, 10, 0xCCCCCC);
    addPixel("5 up outline", 5, 60, 24, up, plain, 0, 10, 0x666666);
    // The outline stops one pixel short of the right edge: column 58 carries it and column 59
    // carries the highlight. A frame drawn to the full width would fail both rows.
    addPixel("5 up outline right", 5, 60, 24, up, plain, 58, 10, 0x666666);
    addPixel("5 up highlight right", 5, 60, 24, up, plain, 59, 10, 0xFFFFFF);
    addPixel("5 up highlight bottom", 5, 60, 24, up, plain, 30, 23, 0xFFFFFF);
    addPixel("5 up corner dot", 5, 60, 24, up, plain, 58, 1, 0x9A9A9A);
    addPixel("5 up corner dot 2", 5, 60, 24, up, plain, 1, 22, 0x9A9A9A);
    addPixel("5 down fill", 5, 60, 24, down, plain, 30, 10, 0x909090);
    addPixel("5 down outline", 5, 60, 24, down, plain, 58, 10, 0x666666);
    addPixel("5 down highlight", 5, 60, 24, down, plain, 59, 10, 0xFFFFFF);
    // Disabled, column 59 turns from highlight to shadow and the fill drops from the brightened
    // 0xCC to the plain face 0xC0.
    addPixel("5 disabled frame", 5, 60, 24, off, plain, 59, 10, 0x808080);
    addPixel("5 disabled face", 5, 60, 24, off, plain, 30, 10, 0xC0C0C0);

    // 6: soft bevel of brightened light (E7) and shadow.
    addPixel("6 up outer", 6, 60, 24, up, plain, 0, 10, 0xE7E7E7);
    addPixel("6 up inner", 6, 60, 24, up, plain, 1, 10, 0xE7E7E7);
    addPixel("6 up right", 6, 60, 24, up, plain, 59, 10, 0x808080);
    addPixel("6 down outer", 6, 60, 24, down, plain, 0, 10, 0x808080);
    addPixel("6 down right", 6, 60, 24, down, plain, 58, 10, 0xE7E7E7);
    addPixel("6 disabled outer", 6, 60, 24, off, plain, 0, 10, 0xE7E7E7);

    // 7, 8, 12: flat faces with one-ring, hover-only and full bevels.
    addPixel("7 up light", 7, 60, 24, up, plain, 0, 10, 0xFFFFFF);
    // Column 1 is already face colour, which proves that the bevel is a single ring.
    addPixel("7 up no inner ring", 7, 60, 24, up, plain, 1, 10, 0xC0C0C0);
    addPixel("7 up shadow", 7, 60, 24, up, plain, 59, 10, 0x808080);
    addPixel("7 down shadow", 7, 60, 24, down, plain, 0, 10, 0x808080);
    addPixel("7 down light", 7, 60, 24, down, plain, 59, 10, 0xFFFFFF);
    addPixel("7 disabled light", 7, 60, 24, off, plain, 0, 10, 0xFFFFFF);
    // Away from the mouse the edge pixel equals the face, so no bevel is drawn. Hovering raises
    // it, and pressing sinks it even though the down row leaves `over` false.
    addPixel("8 up away", 8, 60, 24, up, plain, 0, 10, 0xC0C0C0);
    addPixel("8 up hovered", 8, 60, 24, up, over, 0, 10, 0xFFFFFF);
    addPixel("8 up hovered shadow", 8, 60, 24, up, over, 59, 10, 0x808080);
    addPixel("8 down", 8, 60, 24, down, plain, 0, 10, 0x808080);
    addPixel("8 disabled", 8, 60, 24, off, plain, 0, 10, 0xC0C0C0);
    addPixel("12 up away", 12, 60, 24, up, plain, 0, 10, 0xC0C0C0);
    addPixel("12 up hovered", 12, 60, 24, up, over, 0, 10, 0xFFFFFF);
    // The second ring at column 1 and the dark shadow at column 59 are what set style 12 apart
    // from style 8 when hovered.
    addPixel("12 up hovered light", 12, 60, 24, up, over, 1, 10, 0xDFDFDF);
    addPixel("12 up hovered dark", 12, 60, 24, up, over, 59, 10, 0x000000);
    addPixel("12 down dark", 12, 60, 24, down, plain, 0, 10, 0x000000);
    addPixel("12 down shadow", 12, 60, 24, down, plain, 1, 10, 0x808080);
    addPixel("12 down light", 12, 60, 24, down, plain, 58, 10, 0xDFDFDF);
    addPixel("12 disabled", 12, 60, 24, off, plain, 0, 10, 0xC0C0C0);

    // 13: ellipse, darker fill when pressed.
    addPixel("13 up centre", 13, 60, 24, up, plain, 30, 12, 0xC0C0C0);
    // Row 12 is the middle of the 24 rows, where the ellipse is widest, so column 1 lies on its
    // ring. The ring has the face colour when idle, the shadow colour when hovered and the dark
    // shadow when pressed.
    addPixel("13 up edge away", 13, 60, 24, up, plain, 1, 12, 0xC0C0C0);
    addPixel("13 up edge hovered", 13, 60, 24, up, over, 1, 12, 0x808080);
    addPixel("13 down centre", 13, 60, 24, down, plain, 30, 12, 0xA0A0A0);
    addPixel("13 down edge", 13, 60, 24, down, plain, 1, 12, 0x000000);
    addPixel("13 disabled centre", 13, 60, 24, off, plain, 30, 12, 0xC0C0C0);
    addPixel("13 disabled edge", 13, 60, 24, off, plain, 1, 12, 0xC0C0C0);

    // 14: rows 1 to 29 darkened by 2 to 58 from white, with its edge.
    addPixel("14 up row 10", 14, 60, 29, up, plain, 30, 10, 0xEBEBEB);
    // Height 29 makes each row exactly two levels darker than the one above: row 10 is 255 - 20 =
    // 235 (0xEB) and row 26 is 255 - 52 = 203 (0xCB).
    addPixel("14 up row 26", 14, 60, 29, up, plain, 30, 26, 0xCBCBCB);
    addPixel("14 up outer frame", 14, 60, 29, up, plain, 0, 10, 0x4E4E4E);
    addPixel("14 up inner frame", 14, 60, 29, up, plain, 1, 10, 0xB7B7B7);
    addPixel("14 up left band", 14, 60, 29, up, plain, 3, 10, 0xFFFFFF);
    addPixel("14 up top band", 14, 60, 29, up, plain, 30, 3, 0xFFFFFF);
    addPixel("14 up hovered", 14, 60, 29, up, over, 30, 10, 0xDFDFDF);
    addPixel("14 down fill", 14, 60, 29, down, plain, 30, 10, 0xB7B7B7);
    addPixel("14 down frame", 14, 60, 29, down, plain, 0, 10, 0x505050);
    // Pressing moves the white bands from the left and top to the bottom and right, here row 27
    // and column 58.
    addPixel("14 down bottom light", 14, 60, 29, down, plain, 30, 27, 0xFFFFFF);
    addPixel("14 down right light", 14, 60, 29, down, plain, 58, 10, 0xFFFFFF);
    // The disabled face expects the same gradient and frame values as the up face at these pixels.
    addPixel("14 disabled row 10", 14, 60, 29, off, plain, 30, 10, 0xEBEBEB);
    addPixel("14 disabled frame", 14, 60, 29, off, plain, 0, 10, 0x4E4E4E);
}

void FaceStylesTest::goldenPixels() {
    QFETCH(int, type);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, look);
    QFETCH(bool, over);
    QFETCH(bool, focus);
    QFETCH(bool, defaultLook);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(quint32, expected);

    ButtonLook face = greyLook(faceStyleOf(type), w, h);
    face.isOver = over;
    face.hasFocus = focus;
    face.defaultLook = defaultLook;
    const QImage image = drawFace(face, FaceLook(look));
    // pixel() returns the alpha in its top byte, so the mask leaves just the colour. Comparing hex
    // strings makes a failure readable as a colour. Leading zeros drop on both sides alike, so
    // 0x003C73 is compared as "3c73".
    QCOMPARE(QString::number(image.pixel(x, y) & 0xFFFFFF, 16), QString::number(expected, 16));
}

void FaceStylesTest::gradientOffsets_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");

    // The offset is -(span * row / height) rounded to a whole number, with rows counted from 1, so
    // the last row reaches the full span: 25 * 25 / 25 = 25.
    QTest::newRow("25 over 25, first") << 25 << 25 << 1 << -1;
    QTest::newRow("25 over 25, last") << 25 << 25 << 25 << -25;
    // Here the exact value is 25 * 1 / 50 = 0.5, and the row with 25 * 3 / 50 = 1.5 below must
    // give 2. Rounding halves up would fail the first, and cutting off the fraction would fail the
    // second.
    QTest::newRow("25 over 50, half rounds to even 0") << 25 << 50 << 1 << 0;
    QTest::newRow("25 over 50, second") << 25 << 50 << 2 << -1;
    QTest::newRow("25 over 50, 1.5 rounds to even 2") << 25 << 50 << 3 << -2;
    // These are the numbers behind style 14 at height 29: 58 / 29 is two levels a row, ending at
    // 58.
    QTest::newRow("58 over 29, first") << 58 << 29 << 1 << -2;
    QTest::newRow("58 over 29, last") << 58 << 29 << 29 << -58;
}

void FaceStylesTest::gradientOffsets() {
    QFETCH(int, span);
    QFETCH(int, height);
    QFETCH(int, row);
    QFETCH(int, offset);
    // The function is called without drawing anything, so a rounding error shows here by itself
    // rather than as a wrong colour somewhere in the golden table.
    QCOMPARE(ButtonFaces::gradientOffset(span, height, row), offset);
}

namespace {

// Alpha is masked off on both sides, so a colour matches whether or not its top byte is set.
int countPixels(const QImage &image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
    return count;
}

} // namespace

void FaceStylesTest::styleTenShowsNoCaption() {
    for (FaceLook look : {FaceLook::Up, FaceLook::Down, FaceLook::Disabled}) {
        ButtonLook face = greyLook(FaceStyle::FaceOnly, 80, 30, QStringLiteral("Convert"));
        // Focus is set as well, so a focus rectangle would be caught along with a caption. The
        // count must reach all 80 * 30 = 2400 pixels, which leaves no room for a bevel either.
        face.hasFocus = true;
        const QImage image = drawFace(face, look);
        QCOMPARE(countPixels(image, rgb(0xC0C0C0)), 80 * 30);
    }
}

void FaceStylesTest::ellipseCutsNothingInside() {
    // The corners lie outside the ellipse; inside, the pressed fill shows.
    const QImage image = drawFace(greyLook(FaceStyle::Ellipse, 60, 24), FaceLook::Down);
    // The corner pixel keeps the face grey in the image although it lies outside the ellipse. The
    // second check is ten pixels in on the middle row, well past the ring.
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);
    QCOMPARE(image.pixel(10, 12) & 0xFFFFFF, 0xA0A0A0u);
}

void FaceStylesTest::ellipseRingMeetsShape_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<qreal>("ratio");
    // The sizes mix odd and even widths and heights, because a centre on a pixel and a centre
    // between two pixels round differently. At ratio 2 every image side is even.
    for (const QSize size : {QSize(89, 33), QSize(120, 47), QSize(60, 24), QSize(61, 25)}) {
        for (const qreal ratio : {1.0, 2.0})
            QTest::addRow("%dx%d at %g", size.width(), size.height(), ratio)
                << size.width() << size.height() << ratio;
    }
}

void FaceStylesTest::ellipseRingMeetsShape() {
    // Pressed, the ring (dark shadow 000000) runs round the pressed fill
    // (A0A0A0) right on the edge of the window shape: no face-coloured pixel
    // stays inside the shape, and the shape is the same on both sides.
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(qreal, ratio);
    ButtonLook face = greyLook(FaceStyle::Ellipse, w, h);
    face.devicePixelRatio = ratio;
    const QImage image = drawFace(face, FaceLook::Down);
    // The region is in image pixels, not widget points: 89 x 33 at ratio 2 gives 178 x 66. Image
    // coordinates can therefore be tested against it directly.
    const QRegion shape = ButtonShape::deviceShape(FaceStyle::Ellipse, w, h, ratio);
    // The shape has to touch all four sides of the image. The mirrored coordinates right - x and
    // bottom - y below depend on that.
    QCOMPARE(shape.boundingRect(), image.rect());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    int specks = 0;
    int edgeNotRing = 0;
    int lopsided = 0;
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x <= right; ++x) {
            const bool inside = shape.contains(QPoint(x, y));
            // Each pixel is compared with its mirror images left to right and top to bottom. An
            // uneven pair is counted from both ends, so the number matters only as zero or not
            // zero.
            lopsided += inside != shape.contains(QPoint(right - x, y)) ||
                                inside != shape.contains(QPoint(x, bottom - y))
                            ? 1
                            : 0;
            // Outside the shape only the symmetry counts, since face-coloured pixels are expected
            // there.
            if (!inside)
                continue;
            const quint32 color = image.pixel(x, y) & 0xFFFFFF;
            specks += color == 0xC0C0C0 ? 1 : 0;
            // An edge pixel is one inside the shape with at least one of its four direct
            // neighbours outside. Neighbours beyond the image, such as x = -1, are not in the
            // region either, so pixels on the image border count as edge. Diagonal neighbours are
            // ignored.
            const bool onEdge =
                !shape.contains(QPoint(x - 1, y)) || !shape.contains(QPoint(x + 1, y)) ||
                !shape.contains(QPoint(x, y - 1)) || !shape.contains(QPoint(x, y + 1));
            edgeNotRing += onEdge && color != 0x000000 ? 1 : 0;
        }
    }
    QCOMPARE(specks, 0);
    QCOMPARE(edgeNotRing, 0);
    QCOMPARE(lopsided, 0);
    // Without this check, a face filled completely with the ring colour would pass all three
    // counts.
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF, 0xA0A0A0u);
    // At ratio 1 points and image pixels coincide, so only there can the two shape functions be
    // compared directly.
    if (ratio == 1.0)
        QCOMPARE(ButtonShape::BuildShape(FaceStyle::Ellipse, w, h), shape);
}

void FaceStylesTest::disabledCaptionIsEmbossed() {
    // Highlight copy one pixel down-right, shadow copy on top; no dark text.
    // The caption pixels are judged by brightness.
    const QImage image = drawFace(greyLook(FaceStyle::Classic, 90, 30, QStringLiteral("Browse")),
                                  FaceLook::Disabled);
    // The limits leave the plain face, 0xC0, out of all three counts, while the highlight (0xFF)
    // is lighter and the shadow (0x80) darker. Limits rather than exact colours allow for blended
    // glyph edges. The loops stay 4 pixels inside the 90 x 30 face to keep clear of its bevel and
    // frame.
    int lighter = 0;
    int darker = 0;
    int black = 0;
    for (int y = 4; y < 26; ++y) {
        for (int x = 4; x < 86; ++x) {
            const int grey = qGray(image.pixel(x, y));
            lighter += grey > 0xE0 ? 1 : 0;
            darker += grey < 0xA0 ? 1 : 0;
            black += grey < 0x60 ? 1 : 0;
        }
    }
    // Ten pixels are enough to show that both copies are there, without tying the test to exact
    // glyph shapes.
    QVERIFY(lighter > 10);
    QVERIFY(darker > 10);
    QCOMPARE(black, 0);
}

void FaceStylesTest::pressedBrightCaptionStaysInPlace() {
    // Style 5 draws its pressed caption where the up caption is; other
    // styles move it one pixel right and down.
    ButtonLook face = greyLook(FaceStyle::Bright, 90, 30, QStringLiteral("I"));
    // The caption "I" is a single upright stroke, so its darkest column tells where the caption
    // stands.
    const QRect text = face.text.TextRect;
    const QImage up = drawFace(face, FaceLook::Up);
    const QImage down = drawFace(face, FaceLook::Down);
    // The column where the stroke is darkest.
    auto firstDarkColumn = [&](const QImage &image) {
        int darkest = -1;
        int best = 256;
        // Two extra columns on each side keep a caption that moved by one pixel inside the search.
        for (int x = text.left() - 2; x <= text.right() + 2; ++x) {
            int sum = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                sum += qGray(image.pixel(x, y));
            const int mean = sum / text.height();
            // The strict comparison keeps the leftmost of equally dark columns, so a stroke two
            // pixels wide gives the same answer in both images.
            if (mean < best) {
                best = mean;
                darkest = x;
            }
        }
        // A best mean of 0x90 or more means that no stroke was found, reported as -1.
        return best < 0x90 ? darkest : -1;
    };
    // Two missing captions would both give -1 and compare equal, so the stroke must be found
    // first.
    QVERIFY(firstDarkColumn(up) >= 0);
    QCOMPARE(firstDarkColumn(down), firstDarkColumn(up));

    // The search still uses the rectangle of the first face, so this look has to keep the same
    // size and caption.
    ButtonLook other = greyLook(FaceStyle::ThinBorder, 90, 30, QStringLiteral("I"));
    // No separate check for a missing stroke is needed here: -1 on both sides would compare -1
    // with 0 and fail.
    QCOMPARE(firstDarkColumn(drawFace(other, FaceLook::Down)),
             firstDarkColumn(drawFace(other, FaceLook::Up)) + 1);
}

void FaceStylesTest::defaultGradientCaptionIsBold() {
    ButtonLook face = greyLook(FaceStyle::VerticalGradient, 120, 29, QStringLiteral("Convert"));
    const QImage normal = drawFace(face, FaceLook::Up);
    face.defaultLook = true;
    const QImage bold = drawFace(face, FaceLook::Up);
    // Cutting 6 pixels off each side of the 120 x 29 face leaves 108 x 17, so a different default
    // frame cannot add to the dark pixels of the caption.
    const QImage normalText = normal.copy(6, 6, 108, 17);
    const QImage boldText = bold.copy(6, 6, 108, 17);
    auto dark = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return count;
    };
    // Bold has to darken clearly more than a quarter extra: with 200 dark pixels in the normal
    // caption, 250 are not enough and 251 are. The message reports both counts.
    QVERIFY2(dark(boldText) > dark(normalText) * 5 / 4,
             qPrintable(QStringLiteral("%1 vs %2").arg(dark(boldText)).arg(dark(normalText))));
    // The bold face is a matter of drawing alone; the font in the caller's look stays as it was.
    QVERIFY(!face.font.bold());
}

void FaceStylesTest::standardWithoutFocusRectNeverShowsFocus() {
    ButtonLook face = greyLook(FaceStyle::Standard, 60, 24);
    // Focus and the default look are both on, so showFocusRect is the one flag here that can hold
    // the focus marks back.
    face.hasFocus = true;
    face.defaultLook = true;
    face.showFocusRect = false;
    const QImage image = drawFace(face, FaceLook::Up);
    // The focus rectangle would invert pixels 4 inside the edge.
    QCOMPARE(countPixels(image.copy(4, 4, 52, 16), rgb(0xC0C0C0)), 52 * 16);
    // Column 0 is where the golden table expects the dark frame, 0x000000, for the same style with
    // the default look. Here the highlight must be there instead.
    QCOMPARE(image.pixel(0, 5) & 0xFFFFFF, 0xFFFFFFu); // bevel on the edge, no dark frame
}

void FaceStylesTest::defaultButtonKeepsItsFontBold() {
    QWidget parent;
    // The button belongs to the parent on the stack and is deleted with it.
    auto *button = new Button(&parent);
    button->InitProperties(QStringLiteral("Button1"));
    button->setColorScheme(3);
    button->setButtonType(14);
    button->setCaption(QStringLiteral("Convert"));
    button->setGeometry(0, 0, 120, 29);
    parent.show();
    // This has to be a copy, not a reference to the surface: a reference would follow the redraw
    // below, and the image would be compared with itself.
    const QImage plain = button->surface();
    const QRect text = button->TextRect();
    button->setAmbientDisplayAsDefault(true);
    // Drawing is requested directly, so the test need not wait for a paint event.
    button->DrawButton(FaceState::Up, true);
    // The surface must really have changed. Otherwise the checks below would pass even if the
    // default look had no effect.
    QVERIFY(button->surface() != plain);
    // The default look may change the pixels but not the state of the button: its font property,
    // paint flag and caption rectangle must read as they did before.
    QVERIFY(!button->FontBold());
    QVERIFY(button->PaintEnabled());
    QCOMPARE(button->TextRect(), text);
}

// The class includes a QWidget test, so the generated main() has to create a QApplication, which
// QTEST_MAIN does when Qt Widgets is in use. The moc include follows because the Q_OBJECT class is
// defined in this .cpp.
QTEST_MAIN(FaceStylesTest)
#include "tst_face_styles.moc"
