/*
 * Checks that a see-through button shows the pixels its parent paints behind it. Two tests call
 * ButtonBackdrop::CaptureBackdrop directly; the others show a real button and read its surface.
 * TwoColourParent supplies a background whose colour depends on the column, so a backdrop taken
 * from the wrong place gives a wrong colour. The later tests change the type, the parent's colour,
 * the size or the visibility and expect a new capture each time.
 */
#include "Button.h"
#include "ButtonBackdrop.h"
#include "StrictWarnings.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

// The see-through style: the face shows what the parent shows behind it.
class SeeThroughTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void grabShowsParentAndSiblingBehind();
    void grabWithoutParentGivesNothing();
    void shownButtonShowsParentPixels();
    void switchingToSeeThroughCaptures();
    void refreshTakesTheParentAgain();
    void resizeTakesTheParentAgain();
    void hiddenButtonDoesNotDraw();
};

namespace {

// A parent whose left part is red and right part green, with a dividing
// column at x = 100.
class TwoColourParent : public QWidget {
public:
    // Changing a colour does not call update(), so the new one is seen only when something makes
    // the parent paint again. The refresh and hide tests rely on this.
    QColor left = Qt::red;
    QColor right = Qt::green;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, 100, height()), left);
        painter.fillRect(QRect(100, 0, width() - 100, height()), right);
    }
};

quint32 at(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

Button *seeThroughButton(QWidget *parent, int type = 11) {
    auto *button = new Button(parent);
    button->InitProperties(QStringLiteral("Button1"));
    button->setColorScheme(3);
    button->setCaption(QString());
    button->setButtonType(type);
    // The button covers parent columns 80 to 119, so the dividing column 100 is its own column 20:
    // red to the left, green from there on.
    button->setGeometry(80, 10, 40, 20);
    return button;
}

} // namespace

void SeeThroughTest::grabShowsParentAndSiblingBehind() {
    TwoColourParent parent;
    parent.resize(200, 100);
    auto *sibling = new QWidget(&parent);
    sibling->setAutoFillBackground(true);
    QPalette blue;
    blue.setColor(QPalette::Window, Qt::blue);
    sibling->setPalette(blue);
    // The sibling overlaps the control at parent columns 110 to 119 and rows 10 to 14. In the
    // control's coordinates that is x from 30 and y up to 4, so (35, 2) is blue and (25, 15) is
    // still green.
    sibling->setGeometry(110, 0, 50, 15);
    auto *control = new QWidget(&parent);
    // The control fills its own background, so if it were part of the capture its colour would
    // cover those expected below.
    control->setAutoFillBackground(true);
    control->setGeometry(80, 10, 40, 20);

    const QImage backdrop = ButtonBackdrop::CaptureBackdrop(control);
    QCOMPARE(backdrop.size(), QSize(40, 20));
    QCOMPARE(at(backdrop, 5, 10), 0xFF0000u);
    QCOMPARE(at(backdrop, 25, 15), 0x00FF00u);
    QCOMPARE(at(backdrop, 35, 2), 0x0000FFu);
    QCOMPARE(control->geometry(), QRect(80, 10, 40, 20));
}

void SeeThroughTest::grabWithoutParentGivesNothing() {
    QWidget alone;
    alone.resize(40, 20);
    QVERIFY(ButtonBackdrop::CaptureBackdrop(&alone).isNull());
}

void SeeThroughTest::shownButtonShowsParentPixels() {
    TwoColourParent parent;
    parent.resize(200, 100);
    Button *button = seeThroughButton(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(at(button->surface(), 5, 10), 0xFF0000u);
    QCOMPARE(at(button->surface(), 30, 10), 0x00FF00u);
    QCOMPARE(button->size(), QSize(40, 20));
}

void SeeThroughTest::switchingToSeeThroughCaptures() {
    TwoColourParent parent;
    parent.resize(200, 100);
    Button *button = seeThroughButton(&parent, 7);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Type 7 first shows the plain grey face, which proves that the red read after the switch
    // comes from a capture made by setButtonType.
    QCOMPARE(at(button->surface(), 5, 10), 0xC0C0C0u);
    button->setButtonType(11);
    QCOMPARE(at(button->surface(), 5, 10), 0xFF0000u);
}

void SeeThroughTest::refreshTakesTheParentAgain() {
    TwoColourParent parent;
    parent.resize(200, 100);
    Button *button = seeThroughButton(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.left = Qt::yellow;
    button->Refresh();
    QCOMPARE(at(button->surface(), 5, 10), 0xFFFF00u);
}

void SeeThroughTest::resizeTakesTheParentAgain() {
    TwoColourParent parent;
    parent.resize(200, 100);
    Button *button = seeThroughButton(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    button->resize(60, 30);
    QCOMPARE(button->surface().size(), QSize(60, 30));
    // Both points lie in the area the button gained: row 25 is below the old height of 20, and
    // column 55 is right of the old width of 40. A stretched or kept old backdrop is not enough
    // for the size check above.
    QCOMPARE(at(button->surface(), 5, 25), 0xFF0000u);
    QCOMPARE(at(button->surface(), 55, 25), 0x00FF00u);
}

void SeeThroughTest::hiddenButtonDoesNotDraw() {
    TwoColourParent parent;
    parent.resize(200, 100);
    Button *button = seeThroughButton(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    button->hide();
    QVERIFY(!button->PaintEnabled());
    // The count is taken after hide(), so only drawings caused by the caption change would raise
    // it.
    const int drawings = button->drawCount();
    button->setCaption(QStringLiteral("Hidden"));
    QCOMPARE(button->drawCount(), drawings);
    // The colour changes while the button is hidden, so show() has to capture again and not reuse
    // the red backdrop.
    parent.left = Qt::cyan;
    button->show();
    QVERIFY(button->PaintEnabled());
    QCOMPARE(at(button->surface(), 2, 2), 0x00FFFFu);
}

QTEST_MAIN(SeeThroughTest)
#include "tst_see_through.moc"
