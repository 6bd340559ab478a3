#include "Button.h"
#include "ButtonShape.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

// Real buttons on a screen scaled by 2, as on a 4K laptop: the face is drawn
// at the screen's pixel density and shown pixel for pixel.
class ButtonScaledScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();

    void faceIsDrawnAtTheScreenRatio();
    void ellipseIsShapedAtTheScreenRatio();
    void seeThroughShowsEveryScreenPixel();
    void iconPictureAtTheScreenRatio();
};

namespace {

constexpr QRgb parentRed = 0xFFFF0000;

// A parent painted red, optionally with a blue line one screen pixel wide
// at x = 100.
class Parent : public QWidget {
public:
    bool line = false;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(parentRed));
        if (line)
            painter.fillRect(QRectF(100, 0, 0.5, height()), Qt::blue);
    }
};

Button *makeButton(QWidget *parent, int type, const QString &caption) {
    auto *button = new Button(parent);
    button->ReadProperties(PropertyBag{{u"BTYPE"_s, type}, {u"COLTYPE"_s, 3}, {u"TX"_s, caption}});
    button->setGeometry(80, 10, 89, 33);
    return button;
}

// The widget as the screen shows it, in screen pixels.
QImage onScreen(QWidget *widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void ButtonScaledScreenTest::initTestCase() {
    pinAppearance();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void ButtonScaledScreenTest::faceIsDrawnAtTheScreenRatio() {
    Parent parent;
    parent.resize(200, 60);
    Button *button = makeButton(&parent, 9, u"Convert"_s);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage &face = button->surface();
    QCOMPARE(face.devicePixelRatio(), 2.0);
    QCOMPARE(face.size(), QSize(178, 66));
    // The screen shows the face pixel for pixel: not a stretched copy.
    QCOMPARE(onScreen(button), face.convertToFormat(QImage::Format_RGB32));
}

void ButtonScaledScreenTest::ellipseIsShapedAtTheScreenRatio() {
    // The parent shows outside the ellipse, the face inside it, pixel for
    // pixel along the ellipse's edge at the screen's resolution.
    Parent parent;
    parent.resize(200, 60);
    Button *button = makeButton(&parent, 13, QString());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(44, 16));
    const QRegion shape = button->surfaceShape();
    QCOMPARE(shape, ButtonShape::deviceShape(FaceStyle::Ellipse, 89, 33, 2.0));
    const QImage screen = onScreen(&parent).copy(QRect(160, 20, 178, 66));
    int wrong = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const bool inside = shape.contains(QPoint(x, y));
            const QRgb expected = inside ? button->surface().pixel(x, y) : parentRed;
            wrong += (screen.pixel(x, y) | 0xFF000000u) != (expected | 0xFF000000u) ? 1 : 0;
        }
    }
    QCOMPARE(wrong, 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(44, 16));
}

void ButtonScaledScreenTest::seeThroughShowsEveryScreenPixel() {
    // The parent's line of one screen pixel lies 20 points into the button.
    Parent parent;
    parent.line = true;
    parent.resize(200, 60);
    Button *button = makeButton(&parent, 11, QString());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QImage &face = button->surface();
    QCOMPARE(face.size(), QSize(178, 66));
    QCOMPARE(face.pixel(39, 30) | 0xFF000000u, parentRed);
    QCOMPARE(face.pixel(40, 30) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(face.pixel(41, 30) | 0xFF000000u, parentRed);
}

void ButtonScaledScreenTest::iconPictureAtTheScreenRatio() {
    // An icon with a picture for each density: the button takes the fine one.
    QPixmap coarse(8, 8);
    coarse.fill(Qt::red);
    QPixmap fine(16, 16);
    fine.fill(Qt::green);
    QIcon icon;
    icon.addPixmap(coarse);
    icon.addPixmap(fine);
    Parent parent;
    parent.resize(200, 60);
    Button *button = makeButton(&parent, 7, QString());
    button->setPictureNormal(icon, QSize(8, 8));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(button->PicWidth(), 8);
    QCOMPARE(button->PictureNormal().size(), QSize(16, 16));
    const QPoint at(2 * button->PicX(), 2 * button->PicY());
    QCOMPARE(button->surface().pixel(at) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(button->surface().pixel(at + QPoint(15, 15)) & 0xFFFFFF, 0x00FF00u);
}

int main(int argc, char *argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ButtonScaledScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_button_scaled_screen.moc"
