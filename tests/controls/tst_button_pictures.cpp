/*
 * Checks where pictures, and the effect copies under pictures and captions, end up on a drawn
 * button face. The first test runs PictureComposition directly on 1 x 1 images; the others build a
 * ButtonLook with greyLook or pictureLook, change a few fields, draw the whole face through
 * drawFace and probe pixels at known coordinates. Slots ending in _data fill a table, and Qt Test
 * runs the slot of the matching name once per row. Each look carries its own palette and font, so
 * the tests share no state.
 */
#include "FaceTestSupport.h"
#include "PictureComposition.h"
#include "StrictWarnings.h"

#include <QPainter>
#include <QTest>

// Pictures on the face: composition pixel by pixel, the picture of every
// look, and the effect copies under pictures and captions.
class ButtonPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void composition_data();
    void composition();
    void fiveWidePictureHasNoSkew();
    void pictureForEachLook_data();
    void pictureForEachLook();
    void maskColor_data();
    void maskColor();
    void iconTransparencyShowsTheFace();
    void effectCopies_data();
    void effectCopies();
    void captionEffectCopies();
    void noNormalPictureDrawsNothing();
    void captionBehindPictureIsOnTop();
};

namespace {

// Reads the same as 0xRRGGBB and as 0x00BBGGRR, so it serves both as the control's mask colour and
// as a picture pixel without conversion.
constexpr quint32 Magenta = 0xFF00FF;

QImage solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A grey look with a picture at (10, 8) and magenta as the mask colour.
ButtonLook pictureLook(FaceStyle style, const QImage &picture, int w = 60, int h = 24) {
    ButtonLook look = greyLook(style, w, h);
    look.paletteSource.maskColor = Magenta;
    // greyLook has already built a palette from the C0C0C0 mask colour. paletteSource is just the
    // input, so the palette has to be built again after the change or it would still come from the
    // old source.
    look.palette = ButtonPalette::BuildPalette(look.paletteSource);
    look.pictureNormal = picture;
    look.picWidth = picture.width();
    look.picHeight = picture.height();
    // The position is set by hand so that tests can count on it: a 4 x 4 picture covers x 10 to 13
    // and y 8 to 11, which makes (9, 7) and (14, 12) the nearest pixels diagonally outside its
    // corners.
    look.picX = 10;
    look.picY = 8;
    return look;
}

quint32 rgbAt(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

void ButtonPicturesTest::composition_data() {
    QTest::addColumn<QRgb>("picture");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<bool>("useMask");
    QTest::addColumn<int>("silhouette"); // -1: the picture's own pixels
    QTest::addColumn<bool>("darkOnly");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<QRgb>("expected");

    const QRgb back = qRgb(10, 20, 30);
    QTest::newRow("own pixel") << qRgb(200, 100, 50) << back << true << -1 << false << false
                               << false << qRgb(200, 100, 50);
    QTest::newRow("mask keeps background")
        << qRgb(255, 0, 255) << back << true << -1 << false << false << false << back;
    QTest::newRow("no mask draws mask colour")
        << qRgb(255, 0, 255) << back << false << -1 << false << false << false << qRgb(255, 0, 255);
    QTest::newRow("grey of mid-grey stays 128") << qRgb(128, 128, 128) << back << true << -1
                                                << false << true << false << qRgb(128, 128, 128);
    QTest::newRow("grey of black stays black")
        << qRgb(0, 0, 0) << back << true << -1 << false << true << false << qRgb(0, 0, 0);
    // A green weight of 0.59 gives 255 x 0.59 = 150.45, cut to 150. Qt's qGray would give 255 x 16
    // / 32 = 127, so it cannot replace this formula.
    QTest::newRow("grey of green")
        << qRgb(0, 255, 0) << back << true << -1 << false << true << false << qRgb(150, 150, 150);
    QTest::newRow("grey of dark red")
        << qRgb(128, 0, 0) << back << true << -1 << false << true << false << qRgb(38, 38, 38);
    // Two parts picture to one part background in each channel: (2 x 255 + 0) / 3 = 170, (0 + 255)
    // / 3 = 85, (2 x 90 + 30) / 3 = 70.
    QTest::newRow("blend two to one") << qRgb(255, 0, 90) << qRgb(0, 255, 30) << true << -1 << false
                                      << false << true << qRgb(170, 85, 70);
    // The silhouette colour is in the control's 0x00BBGGRR order, so 0x0000FF comes out red, not
    // blue.
    QTest::newRow("silhouette") << qRgb(250, 250, 250) << back << true << 0x0000FF << false << false
                                << false << qRgb(255, 0, 0);
    // The mask has to be matched against the picture's own pixel, not the silhouette colour;
    // otherwise the silhouette would fill the whole rectangle.
    QTest::newRow("silhouette skips mask")
        << qRgb(255, 0, 255) << back << true << 0x0000FF << false << false << false << back;
    // The limit applies to the sum of the channels: 128 + 128 + 128 = 384 still counts as dark,
    // 129 + 128 + 128 = 385 in the next row does not.
    QTest::newRow("dark only takes 384") << qRgb(128, 128, 128) << back << true << 0x00FF00 << true
                                         << false << false << qRgb(0, 255, 0);
    QTest::newRow("dark only skips 385")
        << qRgb(129, 128, 128) << back << true << 0x00FF00 << true << false << false << back;
}

void ButtonPicturesTest::composition() {
    QFETCH(QRgb, picture);
    QFETCH(QRgb, background);
    QFETCH(bool, useMask);
    QFETCH(int, silhouette);
    QFETCH(bool, darkOnly);
    QFETCH(bool, grey);
    QFETCH(bool, blend);
    QFETCH(QRgb, expected);

    PictureComposition composition;
    if (useMask)
        composition.mask = Magenta;
    // The column is a signed int so that -1 can mean no silhouette; 0 would be black, which is a
    // valid colour.
    if (silhouette >= 0)
        composition.silhouette = quint32(silhouette);
    composition.darkOnly = darkOnly;
    composition.grey = grey;
    composition.blend = blend;
    const QImage result = composition.composed(solid(1, 1, background), solid(1, 1, picture));
    QCOMPARE(QString::number(result.pixel(0, 0) & 0xFFFFFF, 16),
             QString::number(expected & 0xFFFFFF, 16));
}

void ButtonPicturesTest::fiveWidePictureHasNoSkew() {
    // Rows of 5 pixels (15 bytes in a 24-bit row) land exactly under each
    // other.
    QImage picture(5, 3, QImage::Format_RGB32);
    // Red grows by 40 per column and green by 60 per row, so all fifteen pixels differ and a shift
    // in either direction shows. Where rows are aligned to four bytes, 15 bytes are padded to 16;
    // code that missed the padding would drift by one byte per row.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 60 * y, 100));
    const QImage face = drawFace(pictureLook(FaceStyle::ThinBorder, picture), FaceLook::Up);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(rgbAt(face, 10 + x, 8 + y), picture.pixel(x, y) & 0xFFFFFF);
    QCOMPARE(rgbAt(face, 15, 8), 0xC0C0C0u);
    QCOMPARE(rgbAt(face, 10, 11), 0xC0C0C0u);
}

void ButtonPicturesTest::pictureForEachLook_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("withOverPicture");
    QTest::addColumn<bool>("greyscale");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    const int up = int(FaceLook::Up);
    const int down = int(FaceLook::Down);
    const int off = int(FaceLook::Disabled);
    // The normal picture is dark red 4 x 4, the over picture blue.
    QTest::newRow("up") << 7 << up << false << false << false << QPoint(10, 8) << 0x800000u;
    QTest::newRow("up greyscale") << 7 << up << false << false << true << QPoint(10, 8)
                                  << 0x262626u;
    QTest::newRow("up hovered greyscale is coloured")
        << 7 << up << true << false << true << QPoint(10, 8) << 0x800000u;
    QTest::newRow("up hovered over picture")
        << 7 << up << true << true << false << QPoint(10, 8) << 0x0000FFu;
    // Two parts picture to one part C0C0C0 face: red (2 x 128 + 192) / 3 = 149 = 0x95, green and
    // blue 192 / 3 = 64 = 0x40.
    QTest::newRow("flat up blends with face")
        << 9 << up << false << false << false << QPoint(10, 8) << 0x954040u;
    // The hovered picture moves one pixel up and left, to x 9 to 12 and y 7 to 10. (9, 7) lies
    // outside the resting place, so this row fails without the move.
    QTest::newRow("flat hovered lifts")
        << 9 << up << true << false << false << QPoint(9, 7) << 0x800000u;
    QTest::newRow("flat hovered lifted corner")
        << 9 << up << true << false << false << QPoint(12, 10) << 0x800000u;
    QTest::newRow("flat hovered shadow")
        << 9 << up << true << false << false << QPoint(14, 12) << 0x808080u;
    QTest::newRow("flat hovered tint")
        << 9 << up << true << false << false << QPoint(8, 6) << 0xADADD1u;
    // (11, 9) lies inside the picture whether it moves or not. The next row supplies the proof:
    // the origin shows the face again once the picture has gone one pixel right and down.
    QTest::newRow("down moves") << 7 << down << false << false << false << QPoint(11, 9)
                                << 0x800000u;
    QTest::newRow("down leaves origin")
        << 7 << down << false << false << false << QPoint(10, 8) << 0xC0C0C0u;
    QTest::newRow("bright down stays")
        << 5 << down << false << false << false << QPoint(10, 8) << 0x800000u;
    QTest::newRow("flat down stays")
        << 9 << down << false << true << false << QPoint(10, 8) << 0x800000u;
    QTest::newRow("down over picture moves")
        << 7 << down << false << true << false << QPoint(11, 9) << 0x0000FFu;
    QTest::newRow("bright down over picture")
        << 5 << down << false << true << false << QPoint(10, 8) << 0x0000FFu;
    QTest::newRow("gradient disabled grey")
        << 3 << off << false << false << false << QPoint(11, 9) << 0x262626u;
    QTest::newRow("soft disabled shadow")
        << 6 << off << false << false << false << QPoint(10, 8) << 0x808080u;
    QTest::newRow("bright disabled shadow")
        << 5 << off << false << false << false << QPoint(10, 8) << 0x808080u;
    QTest::newRow("flat disabled shadow")
        << 9 << off << false << false << false << QPoint(10, 8) << 0x8D8D8Du;
    QTest::newRow("embossed shadow")
        << 1 << off << false << false << false << QPoint(10, 8) << 0x808080u;
    // The light copy sits one pixel right of and below the dark one, so it sticks out past the far
    // corner at (14, 12).
    QTest::newRow("embossed highlight")
        << 1 << off << false << false << false << QPoint(14, 12) << 0xFFFFFFu;
}

void ButtonPicturesTest::pictureForEachLook() {
    QFETCH(int, type);
    QFETCH(int, look);
    QFETCH(bool, over);
    QFETCH(bool, withOverPicture);
    QFETCH(bool, greyscale);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);

    ButtonLook face = pictureLook(faceStyleOf(type), solid(4, 4, qRgb(128, 0, 0)));
    if (withOverPicture)
        face.pictureOver = solid(4, 4, qRgb(0, 0, 255));
    face.isOver = over;
    face.useGreyscale = greyscale;
    const QImage image = drawFace(face, FaceLook(look));
    QCOMPARE(QString::number(rgbAt(image, at.x(), at.y()), 16), QString::number(expected, 16));
}

void ButtonPicturesTest::maskColor_data() {
    QTest::addColumn<bool>("useMask");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("mask colour is transparent") << true << 0xC0C0C0u;
    QTest::newRow("without mask every pixel is drawn") << false << 0xFF00FFu;
}

void ButtonPicturesTest::maskColor() {
    QFETCH(bool, useMask);
    QFETCH(quint32, expected);
    QImage picture = solid(4, 4, qRgb(255, 0, 255));
    picture.setPixel(0, 0, qRgb(0, 128, 0));
    ButtonLook face = pictureLook(FaceStyle::ThinBorder, picture);
    face.useMaskColor = useMask;
    const QImage image = drawFace(face, FaceLook::Up);
    QCOMPARE(rgbAt(image, 10, 8), 0x008000u);
    QCOMPARE(QString::number(rgbAt(image, 12, 10), 16), QString::number(expected, 16));
}

void ButtonPicturesTest::iconTransparencyShowsTheFace() {
    QImage icon(4, 4, QImage::Format_ARGB32);
    // Qt::transparent is black with zero alpha, so drawing that ignored alpha would leave black at
    // (10, 8) instead of the face.
    icon.fill(Qt::transparent);
    icon.setPixel(1, 1, qRgb(0, 0, 255));
    const QImage image = drawFace(pictureLook(FaceStyle::ThinBorder, icon), FaceLook::Up);
    QCOMPARE(rgbAt(image, 11, 9), 0x0000FFu);
    QCOMPARE(rgbAt(image, 10, 8), 0xC0C0C0u);
}

void ButtonPicturesTest::effectCopies_data() {
    QTest::addColumn<int>("effect");
    QTest::addColumn<quint32>("belowRight");
    QTest::addColumn<quint32>("aboveLeft");
    QTest::newRow("none") << 0 << 0xC0C0C0u << 0xC0C0C0u;
    QTest::newRow("raised") << 1 << 0x989898u << 0xE8E8E8u;
    QTest::newRow("sunken") << 2 << 0xE8E8E8u << 0x989898u;
    QTest::newRow("shadow") << 3 << 0x989898u << 0xC0C0C0u;
    QTest::newRow("shadow above 3") << 7 << 0x989898u << 0xC0C0C0u;
}

void ButtonPicturesTest::effectCopies() {
    QFETCH(int, effect);
    QFETCH(quint32, belowRight);
    QFETCH(quint32, aboveLeft);
    ButtonLook face = pictureLook(FaceStyle::ThinBorder, solid(4, 4, qRgb(128, 0, 0)));
    face.specialEffect = effect;
    const QImage image = drawFace(face, FaceLook::Up);
    // Both probes lie one pixel outside the picture's corners, where the shifted copies stick out.
    // The picture's own corner must keep its colour, since the copies go under it.
    QCOMPARE(rgbAt(image, 14, 12), belowRight);
    QCOMPARE(rgbAt(image, 9, 7), aboveLeft);
    QCOMPARE(rgbAt(image, 10, 8), 0x800000u);
}

void ButtonPicturesTest::captionEffectCopies() {
    // The raised caption has a light copy above-left: pixels brighter than
    // the face appear around the text, which the plain caption lacks.
    auto lightPixels = [](int effect) {
        ButtonLook face = greyLook(FaceStyle::ThinBorder, 90, 30, QStringLiteral("Convert"));
        face.specialEffect = effect;
        const QImage image = drawFace(face, FaceLook::Up);
        int count = 0;
        for (int y = 3; y < 27; ++y)
            for (int x = 3; x < 87; ++x)
                count += qGray(image.pixel(x, y)) > 0xD0 ? 1 : 0;
        return count;
    };
    // The face is C0 and the shadow copy 98, both below the D0 limit, while the light copy is E8.
    // The raised count gets a lower bound, not an exact number, because it depends on the glyphs.
    QCOMPARE(lightPixels(0), 0);
    QVERIFY(lightPixels(1) > 10);
    QCOMPARE(lightPixels(3), 0);
}

void ButtonPicturesTest::noNormalPictureDrawsNothing() {
    ButtonLook plain = greyLook(FaceStyle::ThinBorder, 60, 24, QStringLiteral("Go"));
    plain.picturePosition = PicturePlace::Behind;
    // Hovering alone may change the face, so both looks end up hovered and differ just in the over
    // picture and its position.
    ButtonLook withOver = plain;
    withOver.pictureOver = solid(4, 4, qRgb(0, 0, 255));
    withOver.picX = 10;
    withOver.picY = 8;
    withOver.isOver = true;
    plain.isOver = true;
    QCOMPARE(drawFace(withOver, FaceLook::Up), drawFace(plain, FaceLook::Up));
}

void ButtonPicturesTest::captionBehindPictureIsOnTop() {
    ButtonLook face = greyLook(FaceStyle::ThinBorder, 60, 24, QStringLiteral("I"));
    face.pictureNormal = solid(50, 20, qRgb(255, 0, 0));
    face.picWidth = 50;
    face.picHeight = 20;
    face.picX = 5;
    face.picY = 2;
    face.picturePosition = PicturePlace::Behind;
    // greyLook laid the caption out without a picture, so the layout is computed again for the 50
    // x 20 picture behind the text.
    face.text =
        CaptionLayout::LayoutCaption(face.caption, face.font, PicturePlace::Behind, 60, 24, 50, 20);
    const QImage image = drawFace(face, FaceLook::Up);
    const QRect text = face.text.TextRect;
    int dark = 0;
    // Red is 255 in the picture and C0 in the face, and neither is below C0, so the count covers
    // caption pixels alone. bottom() and right() of a QRect are inclusive, hence the <=.
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            dark += qRed(image.pixel(x, y)) < 0xC0 ? 1 : 0;
    QVERIFY(dark > 3);
}

QTEST_MAIN(ButtonPicturesTest)
#include "tst_button_pictures.moc"
