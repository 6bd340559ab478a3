/*
 * Puts pictures on real Button widgets and checks where they are laid out, what reaches the
 * button's surface and what survives saving. Most tests start from PictureButton, which sets up a
 * shown button with known sizes and colours, and then read PicX(), PicY() and surface() directly.
 * No event loop runs between a setter and the check, so layout and drawing have to be up to date
 * when the setter returns. The saving tests pass the properties through a PropertyBag into a
 * second button or look at the bag's keys.
 */
#include "Button.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QIcon>
#include <QPainter>
#include <QTest>

// Pictures on a real button: placement beside the caption, drawing on the
// surface, and the saved form of the picture properties.
class PicturePropertiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void placement_data();
    void placement();
    void buttonDrawsItsPicture();
    void captionOverPictureOutsideKnownPositions_data();
    void captionOverPictureOutsideKnownPositions();
    void savedAndLoaded();
    void noPictureLeavesKeysOut();
    void bitmapAndIconPictures();
    void storedIconLoads();
};

namespace {

QImage solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A shown grey button of 100 x 40 with a 16 x 12 picture.
struct PictureButton {
    // The parent owns the button through Qt's parent and child relation, so the pointer below must
    // not be deleted and is valid only as long as this struct.
    QWidget parent;
    Button *button = nullptr;

    explicit PictureButton(const QString &caption, int position, int type = 7) {
        parent.resize(140, 60);
        button = new Button(&parent);
        button->InitProperties(QStringLiteral("Button1"));
        button->setColorScheme(3);
        button->setButtonType(type);
        button->setCaption(caption);
        button->setMaskColor(0xFF00FF);
        button->setPictureNormal(solid(16, 12, qRgb(0, 0, 200)));
        button->setPicturePosition(position);
        button->setGeometry(10, 10, 100, 40);
        parent.show();
    }
};

} // namespace

void PicturePropertiesTest::placement_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("position");
    QTest::newRow("left") << QStringLiteral("Go") << 0;
    QTest::newRow("right") << QStringLiteral("Go") << 1;
    QTest::newRow("above") << QStringLiteral("Go") << 2;
    QTest::newRow("below") << QStringLiteral("Go") << 3;
    QTest::newRow("behind") << QStringLiteral("Go") << 4;
    // A caption of spaces counts as none: this row and the next expect the centred picture
    // although their positions are 0 and 2.
    QTest::newRow("spaces only") << QStringLiteral("   ") << 0;
    QTest::newRow("empty") << QString() << 2;
}

void PicturePropertiesTest::placement() {
    QFETCH(QString, caption);
    QFETCH(int, position);
    PictureButton b(caption, position);
    Button &button = *b.button;
    const QRect text = button.TextRect();
    // Centred is (100 - 16) / 2 = 42 and (40 - 12) / 2 = 14. This stays the expected place for a
    // blank caption and for position 4, which falls to the default case.
    QPoint expected((100 - 16) / 2, (40 - 12) / 2);
    if (!caption.trimmed().isEmpty()) {
        switch (position) {
        case 0:
            // The caption's own rectangle is the reference, as its size depends on the font. The
            // picture keeps 4 pixels from it at the sides and 2 pixels above or below.
            expected = QPoint(text.left() - 16 - 4, (40 - 12) / 2);
            break;
        case 1:
            // left() + width() is the first column after the text; QRect::right() would be one
            // less.
            expected = QPoint(text.left() + text.width() + 4, (40 - 12) / 2);
            break;
        case 2:
            expected = QPoint((100 - 16) / 2, text.top() - 12 - 2);
            break;
        case 3:
            expected = QPoint((100 - 16) / 2, text.top() + text.height() + 2);
            break;
        default:
            break;
        }
    }
    QCOMPARE(QPoint(button.PicX(), button.PicY()), expected);
    QCOMPARE(button.PicWidth(), 16);
    QCOMPARE(button.PicHeight(), 12);
}

void PicturePropertiesTest::buttonDrawsItsPicture() {
    PictureButton b(QStringLiteral("Go"), 0);
    const Button &button = *b.button;
    // Two opposite corners of the 16 x 12 picture, (0, 0) and (15, 11), show that it is drawn
    // whole. The pixel just left of it lies outside the picture and has to keep the face colour.
    QCOMPARE(button.surface().pixel(button.PicX(), button.PicY()) & 0xFFFFFF, 0x0000C8u);
    QCOMPARE(button.surface().pixel(button.PicX() + 15, button.PicY() + 11) & 0xFFFFFF, 0x0000C8u);
    QCOMPARE(button.surface().pixel(button.PicX() - 1, button.PicY()) & 0xFFFFFF, 0xC0C0C0u);
}

void PicturePropertiesTest::captionOverPictureOutsideKnownPositions_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("behind") << 4;
    QTest::newRow("5") << 5;
    QTest::newRow("1000") << 1000;
    QTest::newRow("-1") << -1;
}

void PicturePropertiesTest::captionOverPictureOutsideKnownPositions() {
    // Positions outside 0 to 4 are laid out as "behind the caption", and so
    // the caption is drawn again over the picture: every pixel of "Go" that
    // shows on the bare face still shows over a light picture centred
    // under it.
    QFETCH(int, position);
    QWidget parent;
    parent.resize(120, 60);
    auto *button = new Button(&parent);
    button->InitProperties(QStringLiteral("Button1"));
    button->setColorScheme(3);
    button->setButtonType(7);
    button->setCaption(QStringLiteral("Go"));
    button->setPicturePosition(position);
    button->setGeometry(10, 10, 89, 33);
    parent.show();
    // A deep copy, taken before there is a picture, so that later drawings cannot change the
    // reference. The dark pixels found in it are the letters.
    const QImage bare = button->surface().copy();
    QList<QPoint> ink;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 2; x < bare.width() - 2; ++x)
            if (qGray(bare.pixel(x, y)) < 0x40)
                ink.append(QPoint(x, y));
    QVERIFY(ink.size() > 10);

    button->setMaskColor(0xFF00FF);
    button->setPictureNormal(solid(30, 20, qRgb(255, 255, 0)));
    // Both differences are odd, so this also fixes the rounding: 59 / 2 gives 29 and 13 / 2 gives
    // 6.
    QCOMPARE(QPoint(button->PicX(), button->PicY()), QPoint((89 - 30) / 2, (33 - 20) / 2));
    QCOMPARE(button->PicturePosition(), position); // kept as set, and saved so
    int visible = 0;
    // The limit is looser than the 0x40 used to find the letters, but still tells them from the
    // picture: its yellow has a qGray of 215, far above 0x60.
    for (const QPoint &p : ink)
        visible += qGray(button->surface().pixel(p)) < 0x60 ? 1 : 0;
    QCOMPARE(visible, int(ink.size()));
    // The picture is there around the letters.
    QCOMPARE(button->surface().pixel(button->PicX() + 1, button->PicY() + 1) & 0xFFFFFF, 0xFFFF00u);
}

void PicturePropertiesTest::savedAndLoaded() {
    PictureButton b(QStringLiteral("Go"), 3);
    Button &button = *b.button;
    button.setPictureOver(solid(16, 12, qRgb(200, 0, 0)));
    button.setUseMaskColor(false);
    button.setUseGreyscale(true);
    button.setSpecialEffect(2);

    // The properties go from the first button through the bag into a new one that gets no setter
    // calls for them, so each value checked below must have come from the bag.
    PropertyBag bag;
    button.WriteProperties(bag);
    for (const char *key : {"PICN", "PICH", "PICPOS", "UMCOL", "NGREY", "FX"})
        QVERIFY2(bag.contains(QString::fromLatin1(key)), key);

    QWidget parent;
    parent.resize(140, 60);
    auto *loaded = new Button(&parent);
    loaded->ReadProperties(bag);
    // The test gives the new button the same size itself; without that, neither the picture's
    // place nor the surfaces could be compared.
    loaded->setGeometry(10, 10, 100, 40);
    parent.show();
    QCOMPARE(loaded->PictureNormal().pixel(0, 0), button.PictureNormal().pixel(0, 0));
    QCOMPARE(loaded->PictureOver().pixel(0, 0), button.PictureOver().pixel(0, 0));
    QCOMPARE(loaded->PicturePosition(), 3);
    QVERIFY(!loaded->UseMaskColor());
    QVERIFY(loaded->UseGreyscale());
    QCOMPARE(loaded->SpecialEffect(), 2);
    QCOMPARE(QPoint(loaded->PicX(), loaded->PicY()), QPoint(button.PicX(), button.PicY()));
    // Comparing whole images also covers what is not checked one by one, such as the caption, the
    // button type and the colours.
    QCOMPARE(loaded->surface(), button.surface());
}

void PicturePropertiesTest::noPictureLeavesKeysOut() {
    Button button;
    button.InitProperties(QStringLiteral("Button1"));
    PropertyBag bag;
    button.WriteProperties(bag);
    QVERIFY(!bag.contains(QStringLiteral("PICN")));
    QVERIFY(!bag.contains(QStringLiteral("PICH")));
    // The position is written even without a picture, unlike the two picture keys.
    QVERIFY(bag.contains(QStringLiteral("PICPOS")));
}

namespace {

// 8 x 8, transparent except a red 2 x 2 square at (3, 3).
QIcon redDotIcon() {
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(3, 3, 2, 2, Qt::red);
    // Painting has to end before the icon takes the pixmap, because a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

void PicturePropertiesTest::bitmapAndIconPictures() {
    PictureButton b(QString(), 0);
    Button &button = *b.button;
    // The 8 x 8 icon replaces the 16 x 12 picture, so the centre moves to (46, 16). Its dot shows
    // at an offset of (3, 3), while its transparent corner lets the grey face through.
    button.setPictureNormal(QIcon(redDotIcon()), QSize(8, 8));
    QCOMPARE(button.PicWidth(), 8);
    const QPoint at(button.PicX(), button.PicY());
    QCOMPARE(at, QPoint((100 - 8) / 2, (40 - 8) / 2));
    QCOMPARE(button.surface().pixel(at + QPoint(3, 3)) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(button.surface().pixel(at) & 0xFFFFFF, 0xC0C0C0u);

    QPixmap bitmap(8, 8);
    bitmap.fill(QColor(0, 160, 0));
    button.setPictureOver(bitmap);
    QCOMPARE(button.PictureOver().pixel(0, 0) & 0xFFFFFF, 0x00A000u);
    // The bitmap has the icon's size, so the corner stays at the same point, but it is opaque and
    // now hides the face there.
    button.setPictureNormal(bitmap);
    QCOMPARE(button.surface().pixel(at) & 0xFFFFFF, 0x00A000u);
}

void PicturePropertiesTest::storedIconLoads() {
    QWidget parent;
    auto *button = new Button(&parent);
    // The icon is stored without a size, so the width of 8 checked below has to come from the icon
    // itself. The keys are in lower case here and in upper case in the tests above; both spellings
    // have to work.
    button->ReadProperties(
        PropertyBag{{QStringLiteral("btype"), 7},
                    {QStringLiteral("coltype"), 3},
                    {QStringLiteral("picn"), QVariant::fromValue(redDotIcon())}});
    button->setGeometry(0, 0, 60, 30);
    parent.show();
    QCOMPARE(button->PicWidth(), 8);
    QCOMPARE(button->surface().pixel(button->PicX() + 3, button->PicY() + 3) & 0xFFFFFF, 0xFF0000u);
}

QTEST_MAIN(PicturePropertiesTest)
#include "tst_picture_properties.moc"
