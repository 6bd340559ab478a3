/*
 * Checks the button face pixel by pixel at three levels: plain geometry from ButtonShape and
 * CaptionLayout, faces and primitives drawn into a QImage through ButtonRenderer and ButtonCanvas,
 * and real Button widgets with their surface, mask and palette. Qt Test calls each function ending
 * in _data first and then runs the test of the same name once per row, which QFETCH reads. Two
 * colour orders meet here: looks, palettes and canvas calls keep red in the low byte, image pixels
 * are QRgb with red above green and blue. Values of the first kind go through bgr() before they
 * are compared with pixels.
 */
#include "Button.h"
#include "ButtonCanvas.h"
#include "ButtonRenderer.h"
#include "ButtonShape.h"
#include "CaptionLayout.h"
#include "ColorMath.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QTest>

using namespace Qt::StringLiterals;

using RingPixels = QList<std::pair<QPoint, int>>;

namespace {

// These constants are in QRgb order with opaque alpha, ready to compare with pixelAt(). The
// trailing notes give the same colour with red in the low byte, so 0x800000 there is 0xFF000080
// here.
constexpr QRgb grey = 0xFFC0C0C0;        // scheme 3 face
constexpr QRgb accent = 0xFF000080;      // 0x800000, dark blue
constexpr QRgb accentLight = 0xFFADADD1; // 0xD1ADAD
constexpr QRgb pressedTint = 0xFF8080BF; // 0x800000 blended 128/255 toward white
constexpr QRgb shadow = 0xFF808080;
constexpr QRgb black = 0xFF000000;

// Bounding box of the pixels of one colour inside the rectangle.
QRect pixelsOf(const QImage &image, QRgb color, const QRect &area) {
    // Starts as a null rectangle. Uniting with a null rectangle gives the other one, so the first
    // match sets the box, and without a match the null box is returned, for which isEmpty() is
    // true.
    QRect box;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pixelAt(image, x, y) == color)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// The private slots are the test functions, run in the order declared. A slot ending in _data is
// not a test itself but the source of rows for its namesake, so the two names must stay in step.
class ButtonRenderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and again before each data row.
    void init() { failOnUnexpectedWarnings(); }

    // Runs once, ahead of the first init(). The exact colours and text positions expected below
    // rest on it, for instance the window text colour compared in containerColoursUnderAnyBrush().
    void initTestCase() { pinAppearance(); }

    void shape_data();
    void shape();
    void focusInset_data();
    void focusInset();
    void captionIsCentred();
    void captionWrapsAtWords();
    void captionLeavesRoomForPicture_data();
    void captionLeavesRoomForPicture();
    void bevel_data();
    void bevel();
    void linesExcludeTheirEndPoint();
    void skipRule();
    void checkedButtonAlwaysDrawsDown();
    void style9Looks_data();
    void style9Looks();
    void style9CaptionMovesWhenPressed();
    void style9FocusRectangleIsDotted();
    void heightZeroNeverDraws();
    void shapedTypeSetsMask();
    void containerColoursUnderAnyBrush_data();
    void containerColoursUnderAnyBrush();
};

void ButtonRenderTest::shape_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPoint>>("cut");
    QTest::addColumn<QList<QPoint>>("kept");
    // Last column and last row of the 20 x 10 face built in shape(): 20 - 1 and 10 - 1. A change
    // of size there has to be repeated here.
    const int r = 19;
    const int b = 9;
    QTest::addRow("1 corners") << 1 << QList<QPoint>{{0, 0}, {r, 0}, {0, b}, {r, b}}
                               << QList<QPoint>{{1, 0}, {0, 1}, {r - 1, b}, {10, 5}};
    // Same four corners as type 1, with only the inner neighbour (1, 1) required to stay.
    QTest::addRow("14 corners") << 14 << QList<QPoint>{{0, 0}, {r, 0}, {0, b}, {r, b}}
                                << QList<QPoint>{{1, 1}};
    // Cuts just one diagonal pair, top right and bottom left. The other two corners must remain
    // part of the shape.
    QTest::addRow("5 two corners")
        << 5 << QList<QPoint>{{r, 0}, {0, b}} << QList<QPoint>{{0, 0}, {r, b}};
    // Each corner loses three pixels, the corner itself and its neighbour along either edge, while
    // the diagonal neighbour stays: at the top left (0, 0), (1, 0) and (0, 1) go and (1, 1) is
    // kept.
    QTest::addRow("3 rounded") << 3 << QList<QPoint>{{0, 0},     {1, 0}, {0, 1},     {r, 0},
                                                     {r - 1, 0}, {r, 1}, {0, b},     {1, b},
                                                     {0, b - 1}, {r, b}, {r - 1, b}, {r, b - 1}}
                               << QList<QPoint>{{1, 1}, {2, 0}, {r - 1, b - 1}};
    QTest::addRow("4 rounded") << 4 << QList<QPoint>{{1, 0}, {r, b - 1}} << QList<QPoint>{{1, 1}};
    // The ellipse touches the edges at the middle of the sides, so (0, 5) and (10, 0) belong to it
    // although the corners do not.
    QTest::addRow("13 ellipse") << 13 << QList<QPoint>{{0, 0}, {r, b}, {1, 0}}
                                << QList<QPoint>{{10, 5}, {0, 5}, {10, 0}};
    QTest::addRow("9 full") << 9 << QList<QPoint>{}
                            << QList<QPoint>{{0, 0}, {r, 0}, {0, b}, {r, b}};
}

void ButtonRenderTest::shape() {
    QFETCH(int, type);
    QFETCH(QList<QPoint>, cut);
    QFETCH(QList<QPoint>, kept);
    // Only the listed points are probed, so a pixel named in neither list may go either way
    // without failing the row.
    const QRegion region = ButtonShape::BuildShape(faceStyleOf(type), 20, 10);
    for (const QPoint &p : cut)
        QVERIFY2(!region.contains(p),
                 qPrintable(u"(%1, %2) should be cut"_s.arg(p.x()).arg(p.y())));
    for (const QPoint &p : kept)
        QVERIFY2(region.contains(p),
                 qPrintable(u"(%1, %2) should be kept"_s.arg(p.x()).arg(p.y())));
}

// Expected rectangles on an 89 x 33 face. An inset of n takes 2n from each dimension: for 3 that
// is 89 - 6 = 83 by 33 - 6 = 27, starting at (3, 3).
void ButtonRenderTest::focusInset_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("expected");
    QTest::addRow("9 inset 3") << 9 << QRect(3, 3, 83, 27);
    QTest::addRow("7 inset 3") << 7 << QRect(3, 3, 83, 27);
    QTest::addRow("13 inset 3") << 13 << QRect(3, 3, 83, 27);
    QTest::addRow("2 inset 4") << 2 << QRect(4, 4, 81, 25);
    // Inset 5 gives 79 x 23 at (5, 5), and the whole rectangle then moves by one to (6, 6). The
    // gap is therefore 6 pixels at the left and top but 4 at the right and bottom.
    QTest::addRow("14 inset 5 moved 1") << 14 << QRect(6, 6, 79, 23);
}

void ButtonRenderTest::focusInset() {
    QFETCH(int, type);
    QFETCH(QRect, expected);
    QCOMPARE(ButtonShape::focusRect(faceStyleOf(type), 89, 33), expected);
}

void ButtonRenderTest::captionIsCentred() {
    const QFont font = crispFont();
    const CaptionLayout layout =
        CaptionLayout::LayoutCaption(u"&Convert"_s, font, PicturePlace::Left, 89, 33, 0, 0);
    const QFontMetrics metrics(font);
    // The measured width may round the last glyph's extent up by a pixel.
    QVERIFY(qAbs(layout.TextWidth - metrics.horizontalAdvance(u"Convert"_s)) <= 1);
    // The ampersand only marks the mnemonic, so the width above is measured against "Convert"
    // without it. One line of text is exactly the font's height.
    QCOMPARE(layout.TextHeight, metrics.height());
    // The text is first placed at (1, 1) and then shifted by half of the space left over, rounded
    // down. With a width of 40, right is 41, the shift (89 - 41) / 2 = 24 and the left edge 25.
    // Using the layout's own TextWidth keeps the one-pixel tolerance out of the position check.
    const int right = 1 + layout.TextWidth;
    const int bottom = 1 + layout.TextHeight;
    QCOMPARE(layout.TextRect.topLeft(), QPoint(1 + (89 - right) / 2, 1 + (33 - bottom) / 2));
    QCOMPARE(layout.PressedTextRect, layout.TextRect.translated(1, 1));
}

void ButtonRenderTest::captionWrapsAtWords() {
    const QFont font = crispFont();
    const QFontMetrics metrics(font);
    const QString caption = u"Convert all the files"_s;
    // Wide enough for "Convert all" plus 6 pixels, too narrow for the next word, so the caption
    // has to break into two lines.
    const int width = metrics.horizontalAdvance(u"Convert all"_s) + 6;
    const CaptionLayout layout =
        CaptionLayout::LayoutCaption(caption, font, PicturePlace::Behind, width, 60, 0, 0);
    QCOMPARE(layout.TextHeight, 2 * metrics.lineSpacing());
    // TextWidth is the width of the longest line after wrapping, not the width that was available.
    // Centring below depends on that.
    QVERIFY(qAbs(layout.TextWidth - metrics.horizontalAdvance(u"Convert all"_s)) <= 1);
    const int right = 1 + layout.TextWidth;
    QCOMPARE(layout.TextRect.left(), 1 + (width - right) / 2);
}

void ButtonRenderTest::captionLeavesRoomForPicture_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("startCorner");
    QTest::addColumn<int>("extraX");
    QTest::addColumn<int>("extraY");
    // Picture 16 x 12 on a 100 x 60 face.
    QTest::addRow("0 left") << 0 << QPoint(17, 1) << 0 << 0;
    // A picture on the right leaves the start corner alone and takes 16 + 4 = 20 pixels from the
    // width to be shared out. On the left, the corner itself moves by 16 to x = 17.
    QTest::addRow("1 right") << 1 << QPoint(1, 1) << 20 << 0;
    QTest::addRow("2 above") << 2 << QPoint(1, 13) << 0 << 0;
    // The same rule vertically: 12 + 4 = 16 pixels are kept free below, whereas a picture above
    // moves the start to y = 1 + 12 = 13.
    QTest::addRow("3 below") << 3 << QPoint(1, 1) << 0 << 16;
    QTest::addRow("4 behind") << 4 << QPoint(1, 1) << 0 << 0;
    // A position outside the known range must neither fail nor reserve room.
    QTest::addRow("9 unknown, as behind") << 9 << QPoint(1, 1) << 0 << 0;
}

void ButtonRenderTest::captionLeavesRoomForPicture() {
    QFETCH(int, position);
    QFETCH(QPoint, startCorner);
    QFETCH(int, extraX);
    QFETCH(int, extraY);
    const CaptionLayout layout = CaptionLayout::LayoutCaption(
        u"Go"_s, crispFont(), static_cast<PicturePlace>(position), 100, 60, 16, 12);
    const int right = startCorner.x() + layout.TextWidth;
    const int bottom = startCorner.y() + layout.TextHeight;
    // Halves what remains after the text and the reserved strip. For a text 14 wide and the
    // picture on the right: right = 15, dx = (100 - 15 - 20) / 2 = 32, so the caption starts at x
    // = 33.
    const int dx = (100 - right - extraX) / 2;
    const int dy = (60 - bottom - extraY) / 2;
    QCOMPARE(layout.TextRect.topLeft(), startCorner + QPoint(dx, dy));
}

void ButtonRenderTest::bevel_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("outerOnly");
    // Expected pixel -> ring colour number (1 to 4), 0 for untouched.
    QTest::addColumn<RingPixels>("expected");
    // On the 10 x 6 image, colour 1 runs along the top and left and colour 2 along the right and
    // bottom. Colour 2 also owns the shared corners (9, 0) and (0, 5). Colours 3 and 4 repeat this
    // one pixel further in, and (2, 2) is already inside both rings.
    QTest::addRow("offset 0") << 0 << false
                              << RingPixels{{{0, 0}, 1}, {{5, 0}, 1}, {{0, 3}, 1}, {{9, 0}, 2},
                                            {{9, 5}, 2}, {{0, 5}, 2}, {{1, 1}, 3}, {{4, 1}, 3},
                                            {{1, 2}, 3}, {{8, 1}, 4}, {{8, 4}, 4}, {{1, 4}, 4},
                                            {{2, 2}, 0}};
    // A negative offset moves both rings inwards: the outer one now starts at (1, 1), the inner
    // one at (2, 2), and the image's border pixels keep the background.
    QTest::addRow("offset -1") << -1 << false << RingPixels{{{0, 0}, 0}, {{1, 1}, 1}, {{8, 1}, 2},
                                                            {{1, 4}, 2}, {{8, 4}, 2}, {{2, 2}, 3},
                                                            {{7, 2}, 4}, {{2, 3}, 4}, {{9, 5}, 0}};
    QTest::addRow("outer only") << 0 << true
                                << RingPixels{{{0, 0}, 1}, {{9, 5}, 2}, {{1, 1}, 0}, {{8, 4}, 0}};
}

void ButtonRenderTest::bevel() {
    QFETCH(int, offset);
    QFETCH(bool, outerOnly);
    QFETCH(RingPixels, expected);
    // Indexed by ring number, with the background at 0, so an untouched pixel is checked in the
    // same way as a painted one. The five colours must differ, or a pixel of the wrong ring would
    // pass.
    const quint32 colors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    QImage image(10, 6, QImage::Format_RGB32);
    ButtonLook look = greyLook(FaceStyle::FlatHover, 10, 6, QString());
    ButtonCanvas canvas(image, look, FaceState::Up, CaptionStyle::Normal);
    canvas.FillBox(0, 0, 10, 6, colors[0]);
    canvas.DrawBevel(colors[1], colors[2], colors[3], colors[4], offset, outerOnly);
    for (const auto &[point, ring] : expected) {
        QVERIFY2(
            pixelAt(image, point.x(), point.y()) == bgr(colors[ring]),
            qPrintable(u"(%1, %2) should be ring %3"_s.arg(point.x()).arg(point.y()).arg(ring)));
    }
}

void ButtonRenderTest::linesExcludeTheirEndPoint() {
    QImage image(8, 8, QImage::Format_RGB32);
    ButtonLook look = greyLook(FaceStyle::FlatHover, 8, 8, QString());
    ButtonCanvas canvas(image, look, FaceState::Up, CaptionStyle::Normal);
    canvas.FillBox(-5, -5, 100, 100, 0); // clipped to the image
    canvas.DrawLine(0, 0, 5, 0, 0xFFFFFF);
    QCOMPARE(pixelAt(image, 4, 0), 0xFFFFFFFFu);
    QCOMPARE(pixelAt(image, 5, 0), 0xFF000000u);
    // Drawn upwards, the line paints rows 6 to 3 and leaves row 2 out: the excluded pixel is the
    // second point given, whichever way the line runs.
    canvas.DrawLine(2, 6, 2, 2, 0xFFFFFF);
    QCOMPARE(pixelAt(image, 2, 6), 0xFFFFFFFFu);
    QCOMPARE(pixelAt(image, 2, 3), 0xFFFFFFFFu);
    QCOMPARE(pixelAt(image, 2, 2), 0xFF000000u);
    // The last two numbers before the colour are width and height: 3 pixels from 4 cover 4 to 6,
    // so (7, 7) is outside and (5, 5) is the unfilled middle. The colour 0x0000FF comes out as red
    // in the image.
    canvas.FrameBox(4, 4, 3, 3, 0x0000FF);
    QCOMPARE(pixelAt(image, 4, 4), 0xFFFF0000u);
    QCOMPARE(pixelAt(image, 6, 6), 0xFFFF0000u);
    QCOMPARE(pixelAt(image, 5, 5), 0xFF000000u);
    QCOMPARE(pixelAt(image, 7, 7), 0xFF000000u);
    canvas.PutPixel(100, 100, 0xFFFFFF); // outside: ignored
}

void ButtonRenderTest::skipRule() {
    ButtonRenderer renderer;
    // Starts as a null image. Drawing gives it the size of the face, which the last check of this
    // test relies on.
    QImage image;
    ButtonLook look = greyLook(FaceStyle::FlatHover, 89, 33, u"OK"_s);
    // The first drawing: the caption differs from the last one drawn.
    QVERIFY(renderer.DrawButton(image, look, FaceState::Up, false, true));
    QVERIFY(!renderer.DrawButton(image, look, FaceState::Up, false, true));
    // The fourth argument forces a drawing even though state and caption are unchanged.
    QVERIFY(renderer.DrawButton(image, look, FaceState::Up, true, true));
    QVERIFY(renderer.DrawButton(image, look, FaceState::Down, false, true)); // state changed
    QVERIFY(!renderer.DrawButton(image, look, FaceState::Down, false, true));
    look.caption = u"Cancel"_s;
    QVERIFY(renderer.DrawButton(image, look, FaceState::Down, false, true)); // caption changed
    QVERIFY(!renderer.DrawButton(image, look, FaceState::Up, true, false));  // painting disabled
    // A refused call must not record its state: Up was asked for, but the last face really drawn
    // is still Down.
    QCOMPARE(renderer.LastState(), FaceState::Down);
    look.height = 0;
    // Zero height wins over both the force flag and enabled painting, and the image keeps its
    // earlier size.
    QVERIFY(!renderer.DrawButton(image, look, FaceState::Up, true, true));
    // Only the calls that returned true count: the first one, the forced one, the state change and
    // the caption change.
    QCOMPARE(renderer.drawCount(), 4);
    QCOMPARE(image.size(), QSize(89, 33));
}

void ButtonRenderTest::checkedButtonAlwaysDrawsDown() {
    ButtonRenderer renderer;
    QImage image;
    ButtonLook look = greyLook(FaceStyle::FlatHover, 89, 33, u"OK"_s);
    look.checkBoxBehaviour = true;
    look.value = true;
    // Up is requested, yet a set value together with check box behaviour turns it into Down, which
    // shows in LastState() and in the accent border.
    QVERIFY(renderer.DrawButton(image, look, FaceState::Up, true, true));
    QCOMPARE(renderer.LastState(), FaceState::Down);
    QCOMPARE(pixelAt(image, 0, 0), accent);
}

void ButtonRenderTest::style9Looks_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("over");
    // The number is cast to FaceState in the test: the rows use 0 for up and 2 for down.
    QTest::addColumn<int>("state");
    QTest::addColumn<QRgb>("edge");
    QTest::addColumn<QRgb>("inside");
    QTest::addColumn<QRgb>("caption");

    QTest::addRow("up") << true << false << 0 << grey << grey << black;
    QTest::addRow("hover") << true << true << 0 << accent << accentLight << black;
    QTest::addRow("down") << true << false << 2 << accent << grey << black;
    QTest::addRow("down hover") << true << true << 2 << accent << pressedTint << black;
    QTest::addRow("disabled") << false << false << 0 << grey << grey << shadow;
    // Disabled outranks both hover and the pressed state, so this row expects the same colours as
    // the plain disabled one.
    QTest::addRow("disabled hover") << false << true << 2 << grey << grey << shadow;
}

void ButtonRenderTest::style9Looks() {
    QFETCH(bool, enabled);
    QFETCH(bool, over);
    QFETCH(int, state);
    QFETCH(QRgb, edge);
    QFETCH(QRgb, inside);
    QFETCH(QRgb, caption);
    ButtonRenderer renderer;
    QImage image;
    ButtonLook look = greyLook(FaceStyle::FlatHover, 89, 33, u"Convert"_s);
    look.enabled = enabled;
    look.isOver = over;
    QVERIFY(renderer.DrawButton(image, look, static_cast<FaceState>(state), true, true));
    for (const QPoint &p :
         {QPoint(0, 0), QPoint(88, 0), QPoint(0, 32), QPoint(88, 32), QPoint(44, 0)})
        QCOMPARE(pixelAt(image, p.x(), p.y()), edge);
    for (const QPoint &p : {QPoint(1, 1), QPoint(87, 31), QPoint(3, 16), QPoint(44, 2)})
        QCOMPARE(pixelAt(image, p.x(), p.y()), inside);
    // Searches columns 2 to 86 and rows 2 to 30, leaving out the border and the pixels next to it.
    // The final comparison over the whole face then proves that no caption colour lies outside
    // this area.
    const QRect captionPixels = pixelsOf(image, caption, QRect(2, 2, 85, 29));
    QVERIFY(!captionPixels.isEmpty());
    // The caption may sit at either place because pressed rows shift it by one pixel. The extra
    // pixel on each side allows for glyphs that reach past the measured rectangle.
    QVERIFY(look.text.PressedTextRect.adjusted(-1, -1, 1, 1).contains(captionPixels) ||
            look.text.TextRect.adjusted(-1, -1, 1, 1).contains(captionPixels));
    // Nothing but the face, the border and the caption colour.
    QCOMPARE(pixelsOf(image, caption, QRect(0, 0, 89, 33)), captionPixels);
}

void ButtonRenderTest::style9CaptionMovesWhenPressed() {
    ButtonRenderer renderer;
    QImage up;
    QImage down;
    ButtonLook look = greyLook(FaceStyle::FlatHover, 89, 33, u"Convert"_s);
    renderer.DrawButton(up, look, FaceState::Up, true, true);
    // Both drawings are forced. The comparison is between bounding boxes of black pixels, within
    // an area that leaves out the one-pixel border.
    renderer.DrawButton(down, look, FaceState::Down, true, true);
    const QRect area(1, 1, 87, 31);
    QCOMPARE(pixelsOf(down, black, area), pixelsOf(up, black, area).translated(1, 1));
}

void ButtonRenderTest::style9FocusRectangleIsDotted() {
    ButtonRenderer renderer;
    QImage image;
    ButtonLook look = greyLook(FaceStyle::FlatHover, 89, 33, u"Convert"_s);
    look.hasFocus = true;
    renderer.DrawButton(image, look, FaceState::Up, true, true);
    // The face grey with its bits inverted: 0xFF - 0xC0 = 0x3F in each channel.
    const QRgb inverted = 0xFF3F3F3F;
    QCOMPARE(pixelAt(image, 3, 3), inverted);
    QCOMPARE(pixelAt(image, 4, 3), grey);
    QCOMPARE(pixelAt(image, 5, 3), inverted);
    QCOMPARE(pixelAt(image, 3, 5), inverted);
    // Last pixel of the focus rectangle (3, 3, 83, 27): 3 + 83 - 1 = 85 and 3 + 27 - 1 = 29. The
    // dots probed here have an even x + y, and the odd one at (4, 3) stays grey.
    QCOMPARE(pixelAt(image, 85, 29), inverted);
    QCOMPARE(pixelAt(image, 2, 2), grey);
    QCOMPARE(pixelAt(image, 86, 30), grey);
    // Without ShowFocusRect nothing is drawn.
    look.showFocusRect = false;
    // Has to be forced, since neither the state nor the caption changed. It also shows that a new
    // drawing removes the old dots.
    renderer.DrawButton(image, look, FaceState::Up, true, true);
    QCOMPARE(pixelAt(image, 3, 3), grey);
}

void ButtonRenderTest::heightZeroNeverDraws() {
    Button button;
    button.ReadProperties(PropertyBag{{u"BTYPE"_s, 9}, {u"COLTYPE"_s, 3}, {u"TX"_s, u"OK"_s}});
    button.resize(89, 0);
    button.show();
    button.setCaption(u"Other"_s);
    // Even an explicit, forced request is dropped while the height is 0, as were the ones that
    // showing and the new caption could have caused.
    button.DrawButton(FaceState::Up, true);
    QCOMPARE(button.drawCount(), 0);
    button.resize(89, 33);
    // Waits with the event loop running, because the resize of a window already shown may take
    // effect later.
    QTRY_COMPARE(button.ClientHeight(), 33);
    QVERIFY(button.drawCount() > 0);
    QCOMPARE(button.surface().size(), QSize(89, 33));
    QCOMPARE(pixelAt(button.surface(), 10, 10), grey);
}

void ButtonRenderTest::shapedTypeSetsMask() {
    QWidget container;
    // Owned by the container, which deletes it at the end of the test.
    auto *button = new Button(&container);
    button->ReadProperties(PropertyBag{{u"BTYPE"_s, 1}, {u"COLTYPE"_s, 3}});
    button->setGeometry(0, 0, 40, 20);
    container.show();
    QVERIFY(!button->mask().contains(QPoint(0, 0)));
    QVERIFY(button->mask().contains(QPoint(1, 0)));
    button->setButtonType(9);
    // For a QWidget an empty mask means that no mask is set, so the whole rectangle shows.
    // shapeRegion() reports that full rectangle instead of an empty region.
    QVERIFY(button->mask().isEmpty());
    QCOMPARE(button->shapeRegion(), QRegion(0, 0, 40, 20));
}

void ButtonRenderTest::containerColoursUnderAnyBrush_data() {
    QTest::addColumn<QBrush>("background");
    QTest::addColumn<QRgb>("face");

    QTest::addRow("solid") << QBrush(QColor(0x40, 0x80, 0xC0)) << qRgb(0x40, 0x80, 0xC0);

    // Three white pixels and one of 55: the eye sees 205.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::white);
    // Makes the average of each channel (3 x 255 + 55) / 4 = 205.
    tile.setPixel(1, 1, qRgb(55, 55, 55));
    QTest::addRow("texture") << QBrush(tile) << qRgb(205, 205, 205);
    QTest::addRow("pixmap texture") << QBrush(QPixmap::fromImage(tile)) << qRgb(205, 205, 205);

    QLinearGradient gradient(0, 0, 0, 100);
    gradient.setColorAt(0, QColor(0, 0, 0));
    gradient.setColorAt(1, QColor(200, 100, 50));
    // The expected face is the colour halfway between both stops: 200 / 2, 100 / 2 and 50 / 2.
    QTest::addRow("gradient") << QBrush(gradient) << qRgb(100, 50, 25);

    // A one-bit texture is a pattern in the brush's own colour.
    QBitmap dots(4, 4);
    dots.fill(Qt::color1);
    QTest::addRow("one-bit pattern")
        << QBrush(QColor(0x20, 0xA0, 0x60), dots) << qRgb(0x20, 0xA0, 0x60);
}

void ButtonRenderTest::containerColoursUnderAnyBrush() {
    // Scheme 4 takes the colour the container shows behind the button: a
    // texture (as behind a see-through button) or a gradient reports black
    // as its brush colour, which would turn the face, its shadows and the
    // disabled caption black.
    QFETCH(QBrush, background);
    QFETCH(QRgb, face);
    QWidget container;
    QPalette palette = container.palette();
    palette.setBrush(QPalette::Window, background);
    container.setPalette(palette);
    container.setAutoFillBackground(true);
    container.resize(120, 50);
    auto *button = new Button(&container);
    button->ReadProperties(PropertyBag{{u"BTYPE"_s, 9}, {u"COLTYPE"_s, 4}, {u"TX"_s, u"OK"_s}});
    button->setGeometry(10, 10, 89, 33);
    container.show();
    const ButtonPalette &p = button->buttonPalette();
    QCOMPARE(bgr(p.FaceColor), face);
    // The expected shadow is derived from the face found in this row, so the relation is checked
    // for every background.
    QCOMPARE(p.ShadowColor, ColorMath::ShiftColor(p.FaceColor, -64, false, false));
    QCOMPARE(bgr(p.TextColor), qRgb(0x10, 0x20, 0x30)); // the pinned window text
    QCOMPARE(pixelAt(button->surface(), 2, 2), face);
    // Disabled, the caption is drawn in the shadow colour.
    button->setEnabled(false);
    // The surface is read without a turn of the event loop after disabling, so the disabled face
    // must be available at once.
    const QRect text = button->TextRect();
    QCOMPARE(pixelsOf(button->surface(), bgr(p.ShadowColor), text).isEmpty(), false);
}

// Creates the application object that widgets and pixmaps need before any test function runs. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ButtonRenderTest)
#include "tst_button_render.moc"
