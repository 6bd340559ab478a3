/*
 * Sends synthetic mouse and key input to a Button and checks the order of its signals, its up or
 * down state, its hover flag and single pixels of its drawn surface. Except for the access key
 * table, each test starts with showForm(), which builds a fresh Form, parks the mouse, gives the
 * middle button the focus and then clears the log. The log therefore holds just what the test
 * itself causes. Checks that follow directly on an input expect a synchronous effect, while the
 * QTRY checks let the event loop run until the state arrives.
 */
#include "Button.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three style-9 buttons in a row on one window, with every event recorded.
class Form : public QWidget {
public:
    // Children of the form, so Qt deletes them; the pointers are good for as long as the Form
    // lives.
    Button *buttons[3];
    QStringList events;

    Form() {
        resize(320, 80);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new Button(this);
            buttons[i]->ReadProperties(PropertyBag{
                {u"BTYPE"_s, 9}, {u"COLTYPE"_s, 3}, {u"TX"_s, u"Button %1"_s.arg(i + 1)}});
            // The buttons start at x = 10, 110 and 210 and are 89 wide, which leaves an 11 pixel
            // gap between neighbours. They cover y = 20 to 52.
            buttons[i]->setGeometry(10 + 100 * i, 20, 89, 33);
        }
        // Only the middle button is recorded; it has a neighbour on both sides for the arrow key
        // tests.
        record(buttons[1]);
    }

    // The members are destroyed before ~QWidget deletes the child buttons. Without the disconnect,
    // a signal raised while the middle button goes away would append to an events list that no
    // longer exists.
    ~Form() override { buttons[1]->disconnect(this); }

    Button &middle() { return *buttons[1]; }

    void record(Button *b) {
        // Arguments arrive by reference and a handler may change them; the recorder only reads
        // them.
        connect(b, &Button::MouseDown, this, [this](int &button, int &, float &, float &) {
            events << u"MouseDown %1"_s.arg(button);
        });
        connect(b, &Button::MouseMove, this, [this](int &button, int &, float &, float &) {
            // Repeated moves with the same button value become one entry, since the number of
            // moves delivered may vary. A move that follows some other event is logged again.
            if (events.isEmpty() || events.last() != u"MouseMove %1"_s.arg(button))
                events << u"MouseMove %1"_s.arg(button);
        });
        connect(b, &Button::MouseUp, this, [this](int &button, int &, float &, float &) {
            events << u"MouseUp %1"_s.arg(button);
        });
        connect(b, &Button::KeyDown, this,
                [this](int &code, int &) { events << u"KeyDown %1"_s.arg(code); });
        connect(b, &Button::KeyUp, this,
                [this](int &code, int &) { events << u"KeyUp %1"_s.arg(code); });
        connect(b, &Button::KeyPress, this,
                [this](int &ascii) { events << u"KeyPress %1"_s.arg(ascii); });
        connect(b, &Button::MouseOver, this, [this] { events << u"MouseOver"_s; });
        connect(b, &Button::MouseOut, this, [this] { events << u"MouseOut"_s; });
        connect(b, &Button::Click, this, [this] { events << u"Click"_s; });
    }
};

// In the button's own coordinates: the middle of 89 x 33. The point called outside is in form
// coordinates instead, so the two must not be passed to each other's widget.
const QPoint centre(44, 16);
const QPoint outside(150, 70); // on the form, below the middle button

} // namespace

class ButtonInputTest : public QObject {
    Q_OBJECT

private:
    // Released in cleanup(), which Qt Test also runs after a failed test, so no window or hover
    // state is carried into the next one.
    std::unique_ptr<Form> m_form;

    Form &showForm() {
        m_form = std::make_unique<Form>();
        m_form->show();
        // Start each test with the mouse away from the buttons.
        QTest::mouseMove(m_form.get(), outside + QPoint(0, -5));
        // Ends on another point than the move before it, so the pointer really travels within the
        // form even if it already rested on one of the two.
        QTest::mouseMove(m_form.get(), outside);
        m_form->activateWindow();
        // Keyboard focus needs an active window. On a timeout the test still goes on after the
        // warning.
        if (!QTest::qWaitForWindowActive(m_form.get()))
            qWarning("window not active");
        m_form->middle().setFocus();
        // Must come last, to drop what parking the mouse and taking the focus may have logged.
        m_form->events.clear();
        return *m_form;
    }

private Q_SLOTS:
    // Runs before each test and each data row, whereas initTestCase() runs once, ahead of the
    // first test.
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() { pinAppearance(); }
    void cleanup() { m_form.reset(); }

    void leftClick();
    void rightClick();
    void dragOutside();
    void dragOutsideReportsTheMoveBeforeLeaving();
    void hoverLeaveRaisesMouseOut();
    void mouseOverAgainAfterPressedMove();
    void hidingWhileHoveredRaisesMouseOutLater();
    void doubleClick();
    void space();
    void spaceWithOtherKeyReleased();
    void handlerChangesKeyCode();
    void arrowsMoveFocus_data();
    void arrowsMoveFocus();
    void accessKeys_data();
    void accessKeys();
    void accessKeyClicks();
    void checkBoxToggles();
    void disabledButtonGetsNoClick();
    void focusDrawsFocusRectangle();
    void disableRefreshThenRefresh();
};

void ButtonInputTest::leftClick() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTRY_VERIFY(b.IsOver());
    QCOMPARE(b.LastState(), FaceState::Up);
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFF000080); // hover border
    QTest::mousePress(&b, Qt::LeftButton, {}, centre);
    QCOMPARE(b.LastState(), FaceState::Down);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, centre);
    QCOMPARE(b.LastState(), FaceState::Up);
    // Compares the whole list, so it fixes the order too: the move is reported before MouseOver,
    // and MouseUp before Click.
    QCOMPARE(form.events, (QStringList{u"MouseMove 0"_s, u"MouseOver"_s, u"MouseDown 1"_s,
                                       u"MouseUp 1"_s, u"Click"_s}));
}

void ButtonInputTest::rightClick() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTRY_VERIFY(b.IsOver());
    // Taken once the hover look is drawn, so an equal count afterwards means that the right button
    // caused no drawing at all.
    const int draws = b.drawCount();
    QTest::mouseClick(&b, Qt::RightButton, {}, centre);
    QCOMPARE(b.drawCount(), draws);
    QCOMPARE(b.LastState(), FaceState::Up);
    QVERIFY(form.events.contains(u"MouseDown 2"_s));
    QVERIFY(form.events.contains(u"MouseUp 2"_s));
    QVERIFY(!form.events.contains(u"Click"_s));
}

void ButtonInputTest::dragOutside() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTest::mousePress(&b, Qt::LeftButton, {}, centre);
    QCOMPARE(b.LastState(), FaceState::Down);
    // Built by hand to state a move with the left button held: the button that changed is none,
    // the buttons that are down are left. The point is (44, 76), well below the button's height of
    // 33.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(0, 60)),
                     b.mapToGlobal(QPointF(centre + QPoint(0, 60))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&b, &move);
    QCOMPARE(b.LastState(), FaceState::Up); // dragged outside: up look
    QVERIFY(!b.IsOver());
    QVERIFY(form.events.contains(u"MouseOut"_s));
    // Releasing outside still reports MouseUp but cancels the click.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, centre + QPoint(0, 60));
    QVERIFY(form.events.contains(u"MouseUp 1"_s));
    QVERIFY(!form.events.contains(u"Click"_s));
}

void ButtonInputTest::dragOutsideReportsTheMoveBeforeLeaving() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTRY_VERIFY(b.IsOver());
    QTest::mousePress(&b, Qt::LeftButton, {}, centre);
    // Leaves only the effect of the drag in the log, so that the full list can be compared below.
    form.events.clear();
    const QPointF away(centre + QPoint(0, 60));
    QMouseEvent move(QEvent::MouseMove, away, b.mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&b, &move);
    // The move is reported first, with the left button as 1, and leaving comes second. A handler
    // thus sees the move before MouseOut.
    QCOMPARE(form.events, (QStringList{u"MouseMove 1"_s, u"MouseOut"_s}));
    QCOMPARE(b.LastState(), FaceState::Up);
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFFC0C0C0); // the plain look, not the hover look
    QTest::mouseRelease(&b, Qt::LeftButton, {}, away.toPoint());
}

void ButtonInputTest::hoverLeaveRaisesMouseOut() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTRY_VERIFY(b.IsOver());
    // The target is the form, not the button. The button may notice the departure later, hence the
    // waiting check that follows.
    QTest::mouseMove(&form, outside);
    QTRY_VERIFY(!b.IsOver());
    QCOMPARE(form.events.count(u"MouseOut"_s), 1);
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFFC0C0C0); // plain look again
}

void ButtonInputTest::mouseOverAgainAfterPressedMove() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTest::mousePress(&b, Qt::LeftButton, {}, centre);
    QMouseEvent held(QEvent::MouseMove, QPointF(centre + QPoint(2, 0)),
                     b.mapToGlobal(QPointF(centre + QPoint(2, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&b, &held);
    // The pointer is at (46, 16), still inside, yet a move with the button held ends the hover
    // state. The next plain move must then raise MouseOver afresh.
    QVERIFY(!b.IsOver());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, centre + QPoint(2, 0));
    form.events.clear();
    QTest::mouseMove(&b, centre + QPoint(4, 0));
    QTRY_VERIFY(b.IsOver());
    QVERIFY(form.events.contains(u"MouseOver"_s));
}

void ButtonInputTest::hidingWhileHoveredRaisesMouseOutLater() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    QTRY_VERIFY(b.IsOver());
    b.hide();
    QVERIFY(!b.PaintEnabled());
    // Hiding turns painting off at once but does not raise MouseOut by itself; that needs the
    // event loop, which the next check runs.
    QVERIFY(!form.events.contains(u"MouseOut"_s));
    QTRY_VERIFY(!b.IsOver());
    QCOMPARE(form.events.count(u"MouseOut"_s), 1);
    const int draws = b.drawCount();
    b.show();
    QVERIFY(b.PaintEnabled());
    // Showing the button draws it exactly once and before show() returns, in the plain look
    // because the hover ended while it was hidden.
    QCOMPARE(b.drawCount(), draws + 1);
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFFC0C0C0);
}

void ButtonInputTest::doubleClick() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::mouseMove(&b, centre);
    // This ordinary click supplies the one Click expected below.
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    // The platform's double click: press, release, double click, release.
    QTest::mouseDClick(&b, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, centre);
    // The second press of a double click shows as a mouse-down; the double
    // click takes the place of the second click.
    QCOMPARE(form.events.count(u"MouseDown 1"_s), 2);
    QCOMPARE(form.events.count(u"Click"_s), 1);
    QCOMPARE(b.LastState(), FaceState::Up);
}

void ButtonInputTest::space() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::keyPress(&b, Qt::Key_Space);
    QCOMPARE(b.LastState(), FaceState::Down);
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFF000080); // down: accent border
    QTest::keyRelease(&b, Qt::Key_Space);
    QCOMPARE(b.LastState(), FaceState::Up);
    // Click comes after KeyUp: the space bar presses the button on the way down and clicks on the
    // way up. Both the key code and the character are 32.
    QCOMPARE(form.events,
             (QStringList{u"KeyDown 32"_s, u"KeyPress 32"_s, u"KeyUp 32"_s, u"Click"_s}));
}

void ButtonInputTest::spaceWithOtherKeyReleased() {
    Form &form = showForm();
    Button &b = form.middle();
    QTest::keyPress(&b, Qt::Key_Space);
    // A second key pressed while the space bar is down cancels the click, although KeyUp for the
    // space bar is still reported once.
    QTest::keyPress(&b, Qt::Key_A);
    QTest::keyRelease(&b, Qt::Key_Space);
    QTest::keyRelease(&b, Qt::Key_A);
    QVERIFY(!form.events.contains(u"Click"_s));
    QCOMPARE(form.events.count(u"KeyUp 32"_s), 1);
}

void ButtonInputTest::handlerChangesKeyCode() {
    Form &form = showForm();
    Button &b = form.middle();
    // Writing 0 through the reference changes what the button acts on after the signal. The
    // recorder was connected earlier, so it has already seen 32.
    connect(&b, &Button::KeyDown, this, [](int &code, int &) {
        if (code == 32)
            code = 0;
    });
    QTest::keyPress(&b, Qt::Key_Space);
    QCOMPARE(b.LastState(), FaceState::Up); // the handler turned the space into nothing
    QTest::keyRelease(&b, Qt::Key_Space);
    QVERIFY(!form.events.contains(u"Click"_s));
}

void ButtonInputTest::arrowsMoveFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    // Left and up lead to the previous button, index 0, and right and down to the next, index 2.
    // The second number is the key code that KeyDown must report.
    QTest::addRow("left") << int(Qt::Key_Left) << 37 << 0;
    QTest::addRow("up") << int(Qt::Key_Up) << 38 << 0;
    QTest::addRow("right") << int(Qt::Key_Right) << 39 << 2;
    QTest::addRow("down") << int(Qt::Key_Down) << 40 << 2;
}

void ButtonInputTest::arrowsMoveFocus() {
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(int, expected);
    Form &form = showForm();
    Button &b = form.middle();
    QTRY_VERIFY(b.hasFocus());
    bool focusedAtKeyDown = false;
    // Samples the focus while the signal is being raised, which shows that KeyDown comes before
    // the focus moves.
    connect(&b, &Button::KeyDown, this, [&] { focusedAtKeyDown = b.hasFocus(); });
    QTest::keyClick(&b, Qt::Key(key));
    QVERIFY(focusedAtKeyDown);
    QCOMPARE(form.events.first(), u"KeyDown %1"_s.arg(code));
    QTRY_VERIFY(form.buttons[expected]->hasFocus());
    // Qt's hasFocus() and the button's own HasFocus() must agree.
    QVERIFY(form.buttons[expected]->HasFocus());
    QVERIFY(!b.HasFocus());
}

void ButtonInputTest::accessKeys_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QChar>("key");
    // The key is the lower-case letter after a single &, and a null QChar means none. A pair && is
    // skipped as a whole, so "A&&B&C" yields c while "A&&&&B" has two pairs and no key. A trailing
    // & has no letter to mark.
    QTest::addRow("&Convert") << u"&Convert"_s << QChar(u'c');
    QTest::addRow("A&&B") << u"A&&B"_s << QChar();
    QTest::addRow("A&&B&C") << u"A&&B&C"_s << QChar(u'c');
    QTest::addRow("X&") << u"X&"_s << QChar();
    QTest::addRow("Save &As") << u"Save &As"_s << QChar(u'a');
    QTest::addRow("A&&&&B") << u"A&&&&B"_s << QChar();
    QTest::addRow("single &") << u"&"_s << QChar();
    QTest::addRow("no &") << u"Browse"_s << QChar();
}

void ButtonInputTest::accessKeys() {
    QFETCH(QString, caption);
    QFETCH(QChar, key);
    Button b;
    b.setCaption(caption);
    QCOMPARE(b.accessKey(), key);
}

void ButtonInputTest::accessKeyClicks() {
    Form &form = showForm();
    Button &b = form.middle();
    b.setCaption(u"&Convert"_s);
    form.buttons[0]->setFocus();
    QTRY_VERIFY(form.buttons[0]->hasFocus());
    QSignalSpy clicks(&b, &Button::Click);
    // Sent to the form while another button has the focus, so the click can come only from the
    // access key.
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(clicks.size(), 1);
    b.setCaption(u"A&&B"_s);
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
    // The new caption has no access key: the old Alt+C is gone, and the B after && does not count.
    QCOMPARE(clicks.size(), 1);
}

void ButtonInputTest::checkBoxToggles() {
    Form &form = showForm();
    Button &b = form.middle();
    b.setCheckBoxBehaviour(true);
    QTest::mouseMove(&b, centre);
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    QVERIFY(b.Value());
    QCOMPARE(b.LastState(), FaceState::Down); // checked: stays down
    QTest::keyClick(&b, Qt::Key_Space);
    QVERIFY(!b.Value());
    QCOMPARE(b.LastState(), FaceState::Up);
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    QVERIFY(b.Value());
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    QVERIFY(!b.Value());
    // Each of the four activations, three by mouse and one by space bar, toggles the value and
    // also raises Click.
    QCOMPARE(form.events.count(u"Click"_s), 4);
}

void ButtonInputTest::disabledButtonGetsNoClick() {
    Form &form = showForm();
    Button &b = form.middle();
    // The window disables its Convert button from the Click handler.
    connect(&b, &Button::Click, this, [&b] { b.setEnabled(false); });
    QTest::mouseMove(&b, centre);
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    QVERIFY(!b.Enabled());
    QTest::mouseClick(&b, Qt::LeftButton, {}, centre);
    QCOMPARE(form.events.count(u"Click"_s), 1);
    // The button is disabled with the mouse still on it, and leaving must end the hover look all
    // the same.
    QTest::mouseMove(&form, outside);
    QTRY_VERIFY(!b.IsOver());
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFFC0C0C0);
}

void ButtonInputTest::focusDrawsFocusRectangle() {
    Form &form = showForm();
    Button &b = form.middle();
    QTRY_VERIFY(b.HasFocus());
    // A point on the focus rectangle; without the focus the same pixel shows the face colour.
    QCOMPARE(pixelAt(b.surface(), 3, 3), 0xFF3F3F3F);
    form.buttons[2]->setFocus();
    QTRY_VERIFY(!b.HasFocus());
    QCOMPARE(pixelAt(b.surface(), 3, 3), 0xFFC0C0C0);
}

void ButtonInputTest::disableRefreshThenRefresh() {
    Form &form = showForm();
    Button &b = form.middle();
    const int draws = b.drawCount();
    b.DisableRefresh();
    b.setCaption(u"Changed"_s);
    b.setColorScheme(1);
    b.setSoftBevel(true);
    // The hover is tracked while drawing is off, and Refresh() later shows it together with the
    // three property changes in a single drawing.
    QTest::mouseMove(&b, centre);
    QCOMPARE(b.drawCount(), draws);
    b.Refresh();
    QCOMPARE(b.drawCount(), draws + 1);
    QVERIFY(b.PaintEnabled());
    // The current look: hovered, scheme 1 accent border.
    QCOMPARE(pixelAt(b.surface(), 0, 0), 0xFF0A246A);
}

// The class with Q_OBJECT is declared in a .cpp, so the generated moc code has to be included
// after it.
QTEST_MAIN(ButtonInputTest)
#include "tst_button_input.moc"
