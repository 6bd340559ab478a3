#include "ButtonRenderer.h"
#include "ControlsTestSupport.h"
#include "StrictWarnings.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

// The face drawn at a device pixel ratio: every recipe step in
// device-independent pixels, the caption and the pictures at the image's
// own resolution. These go through the renderer the button paints with.
class ButtonScaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase() { pinAppearance(); }

    void recipeAtScaledPositions_data();
    void recipeAtScaledPositions();
    void captionDrawnAtFullResolution();
    void pictureEnlargedPixelByPixel();
    void picturePairedForTheRatioIsUsedAsItIs();
};

namespace {

enum class Look { Up, Hover, Down, Focus, Disabled };

QImage draw(ButtonLook look, Look which, qreal ratio) {
    look.devicePixelRatio = ratio;
    look.enabled = which != Look::Disabled;
    look.isOver = which == Look::Hover;
    look.hasFocus = which == Look::Focus;
    QImage image;
    ButtonRenderer renderer;
    renderer.DrawButton(image, look, which == Look::Down ? FaceState::Down : FaceState::Up, true,
                        true);
    return image;
}

// Pixels of `small` (outside `skip`) whose block in `large` differs.
int blockMismatches(const QImage &small, const QImage &large, int ratio, const QRect &skip = {}) {
    int wrong = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            if (skip.contains(x, y))
                continue;
            const QRgb expected = small.pixel(x, y);
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    wrong += large.pixel(x * ratio + dx, y * ratio + dy) != expected ? 1 : 0;
        }
    }
    return wrong;
}

// A 14 x 14 picture on the mask grey: a blue disc with a dark rim.
QImage disc() {
    QImage picture(14, 14, QImage::Format_RGB32);
    picture.fill(qRgb(192, 192, 192));
    QPainter painter(&picture);
    painter.setPen(QColor(0, 0, 96));
    painter.setBrush(QColor(40, 90, 220));
    painter.drawEllipse(1, 1, 11, 11);
    return picture;
}

ButtonLook withPicture(const QImage &picture) {
    ButtonLook look = greyLook(FaceStyle::ThinBorder, 60, 30);
    look.pictureNormal = picture;
    look.picturePosition = PicturePlace::Behind;
    look.picWidth = 14;
    look.picHeight = 14;
    look.picX = 23;
    look.picY = 8;
    return look;
}

} // namespace

void ButtonScaleTest::recipeAtScaledPositions_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("ratio");
    const QList<std::pair<const char *, Look>> looks{{"up", Look::Up},
                                                     {"hover", Look::Hover},
                                                     {"down", Look::Down},
                                                     {"focus", Look::Focus},
                                                     {"disabled", Look::Disabled}};
    // Every style but the ellipse, whose edge is followed at the image's
    // resolution (FaceStylesTest::ellipseRingMeetsShape).
    for (int type = 1; type <= 14; ++type) {
        if (type == int(FaceStyle::Ellipse))
            continue;
        for (const auto &[name, look] : looks)
            QTest::addRow("%d %s", type, name) << type << int(look) << 2;
    }
    QTest::addRow("3 up at ratio 3") << 3 << int(Look::Up) << 3;
    QTest::addRow("4 down at ratio 3") << 4 << int(Look::Down) << 3;
}

void ButtonScaleTest::recipeAtScaledPositions() {
    QFETCH(int, type);
    QFETCH(int, look);
    QFETCH(int, ratio);
    ButtonLook face = greyLook(faceStyleOf(type), 61, 25, u"Go"_s);
    face.defaultLook = type == int(FaceStyle::Standard); // the framed variant
    const QImage small = draw(face, Look(look), 1);
    const QImage large = draw(face, Look(look), ratio);
    QCOMPARE(large.size(), small.size() * ratio);
    QCOMPARE(large.devicePixelRatio(), qreal(ratio));
    QCOMPARE(large.deviceIndependentSize().toSize(), QSize(61, 25));
    // The caption (with its embossed copies) is drawn anew at the ratio.
    const QRect caption = face.text.TextRect.adjusted(-2, -2, 3, 3);
    QCOMPARE(blockMismatches(small, large, ratio, caption), 0);
}

void ButtonScaleTest::captionDrawnAtFullResolution() {
    // The crisp font draws in two colours only, so a stretched copy of the
    // small face shows either blocks of 2 x 2 equal pixels (nearest) or
    // colours between the two (smooth). The caption drawn at the image's
    // resolution has glyph edges inside the blocks and no third colour.
    const ButtonLook face = greyLook(FaceStyle::ThinBorder, 89, 33, u"Convert"_s);
    const QImage small = draw(face, Look::Up, 1);
    const QImage large = draw(face, Look::Up, 2);
    const QRect area = face.text.TextRect.adjusted(-1, -1, 1, 1);
    const QRgb faceColor = qRgb(0xC0, 0xC0, 0xC0);
    const QRgb textColor = qRgb(0, 0, 0);

    int otherColours = 0;
    int inkedBlocks = 0;
    int mixedBlocks = 0;
    QRect inkSmall;
    QRect inkLarge;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (small.pixel(x, y) == textColor)
                inkSmall |= QRect(x, y, 1, 1);
            int ink = 0;
            for (int d = 0; d < 4; ++d) {
                const QPoint p(2 * x + d % 2, 2 * y + d / 2);
                const QRgb pixel = large.pixel(p);
                otherColours += pixel != faceColor && pixel != textColor ? 1 : 0;
                if (pixel == textColor) {
                    ++ink;
                    inkLarge |= QRect(p, QSize(1, 1));
                }
            }
            inkedBlocks += ink > 0 ? 1 : 0;
            mixedBlocks += ink > 0 && ink < 4 ? 1 : 0;
        }
    }
    QCOMPARE(otherColours, 0);
    QVERIFY(inkedBlocks > 50);
    QVERIFY2(mixedBlocks * 5 > inkedBlocks,
             qPrintable(u"%1 of %2 blocks mixed"_s.arg(mixedBlocks).arg(inkedBlocks)));
    // The same words at twice the size, in the same place.
    QVERIFY(!inkSmall.isEmpty());
    const QRect doubled(inkSmall.topLeft() * 2, inkSmall.size() * 2);
    QVERIFY2(
        qAbs(inkLarge.left() - doubled.left()) <= 3 &&
            qAbs(inkLarge.right() - doubled.right()) <= 3 &&
            qAbs(inkLarge.top() - doubled.top()) <= 3 &&
            qAbs(inkLarge.bottom() - doubled.bottom()) <= 3,
        qPrintable(u"ink at %1,%2 %3x%4, twice the small one is %5,%6 %7x%8"_s.arg(inkLarge.x())
                       .arg(inkLarge.y())
                       .arg(inkLarge.width())
                       .arg(inkLarge.height())
                       .arg(doubled.x())
                       .arg(doubled.y())
                       .arg(doubled.width())
                       .arg(doubled.height())));
}

void ButtonScaleTest::pictureEnlargedPixelByPixel() {
    // A picture made for ratio 1 covers a block per pixel, its mask colour
    // as exact as at ratio 1 (no smoothing mixes it with the picture).
    for (const Look look : {Look::Up, Look::Down, Look::Disabled}) {
        ButtonLook face = withPicture(disc());
        face.useGreyscale = look == Look::Up;
        const QImage small = draw(face, look, 1);
        const QImage large = draw(face, look, 2);
        QCOMPARE(blockMismatches(small, large, 2), 0);
        QVERIFY(small.pixel(30, 15) != qRgb(0xC0, 0xC0, 0xC0)); // the picture is there
    }
}

void ButtonScaleTest::picturePairedForTheRatioIsUsedAsItIs() {
    // A picture of 28 x 28 pixels for ratio 2 (14 x 14 on the face) with a
    // checkerboard of single pixels: each of its pixels lands on one image
    // pixel. The mask grey squares let the face through.
    QImage fine(28, 28, QImage::Format_RGB32);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            fine.setPixel(x, y, (x + y) % 2 ? qRgb(200, 0, 0) : qRgb(192, 192, 192));
    fine.setDevicePixelRatio(2);
    ButtonLook face = withPicture(fine);
    const QImage large = draw(face, Look::Up, 2);
    int wrong = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 28; ++x) {
            const QRgb expected = (x + y) % 2 ? qRgb(200, 0, 0) : qRgb(0xC0, 0xC0, 0xC0);
            wrong += large.pixel(2 * 23 + x, 2 * 8 + y) != expected ? 1 : 0;
        }
    }
    QCOMPARE(wrong, 0);
}

QTEST_MAIN(ButtonScaleTest)
#include "tst_button_scale.moc"
