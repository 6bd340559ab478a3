/*
 * Checks what a Button tells assistive technology by asking Qt's accessibility interface, never a
 * screen reader. For the tests that need a window, showForm builds a new Form, whose constructor
 * logs the signals of its first button as text; the test then acts on that button by mouse, by
 * accessible action or by property and compares states, names or the log. cleanup destroys the
 * form, so no log or focus carries over. roleAndName works on a bare Button that is never shown.
 */
#include "Button.h"
#include "ControlsTestSupport.h"
#include "PropertyBag.h"
#include "StrictWarnings.h"

#include <QAccessible>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A shown window with two style-9 buttons, the events of the first recorded.
class Form : public QWidget {
public:
    // The form is the parent of both buttons and deletes them.
    Button *button = nullptr;
    Button *other = nullptr;
    // Signals in the order they arrived, such as "MouseDown 1", where the number is the signal's
    // first argument.
    QStringList events;

    Form() {
        resize(220, 60);
        button = makeButton(u"&Convert"_s, 10);
        other = makeButton(u"Cancel"_s, 110);
        connect(button, &Button::MouseDown, this,
                [this](int &b, int &, float &, float &) { events << u"MouseDown %1"_s.arg(b); });
        connect(button, &Button::MouseMove, this,
                [this](int &b, int &, float &, float &) { events << u"MouseMove %1"_s.arg(b); });
        connect(button, &Button::MouseUp, this,
                [this](int &b, int &, float &, float &) { events << u"MouseUp %1"_s.arg(b); });
        connect(button, &Button::Click, this, [this] { events << u"Click"_s; });
    }

    // The base class deletes the buttons only after events is gone. Without the disconnect, a
    // signal sent while a button is being destroyed would append to a dead list.
    ~Form() override { button->disconnect(this); }

    // Qt owns the interface, so callers must not delete it.
    QAccessibleInterface *accessible() const {
        return QAccessible::queryAccessibleInterface(button);
    }

private:
    Button *makeButton(const QString &caption, int x) {
        auto *b = new Button(this);
        b->ReadProperties(PropertyBag{{u"BTYPE"_s, 9}, {u"COLTYPE"_s, 3}, {u"TX"_s, caption}});
        // The size fixes the point the mouse tests use: the middle of 89 x 33 is (44, 16).
        b->setGeometry(x, 10, 89, 33);
        return b;
    }
};

// Passes a missing interface on as null, so a test can check the one result instead of both steps.
QAccessibleActionInterface *actions(QAccessibleInterface *iface) {
    return iface ? iface->actionInterface() : nullptr;
}

} // namespace

// The interface every Button gives assistive technology (screen readers
// through AT-SPI): role, name, states and the press action.
class ButtonAccessibleTest : public QObject {
    Q_OBJECT

private:
    // Held as a member so that cleanup can delete the form even when a failed check leaves the
    // test early.
    std::unique_ptr<Form> m_form;

    // Activation matters because a widget has the keyboard focus only while its window is active.
    // The reference is valid until cleanup or the next call.
    Form &showForm() {
        m_form = std::make_unique<Form>();
        m_form->show();
        m_form->activateWindow();
        if (!QTest::qWaitForWindowActive(m_form.get()))
            qWarning("window not active");
        return *m_form;
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    // Palette and font belong to the whole application, so setting them once serves the entire
    // run.
    void initTestCase() { pinAppearance(); }
    void cleanup() { m_form.reset(); }

    void roleAndName_data();
    void roleAndName();
    void containerGivenNameWins();
    void acceleratorIsTheAccessKey();
    void focusableAndFocused();
    void pressedWhileHeld();
    void disabledIsUnavailableAndHasNoPress();
    void pressActsLikeAMouseClick();
    void pressOnCheckBoxToggles();
    void pressOnDisabledButtonDoesNothing();
};

// A single marker disappears and a pair becomes one literal "&". In "A&&B&C" the pair gives "&"
// and the marker before C is dropped, leaving "A&BC"; a marker at the very end is dropped as well.
void ButtonAccessibleTest::roleAndName_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int push = QAccessible::PushButton;
    QTest::addRow("access key") << u"&Convert"_s << false << push << u"Convert"_s;
    QTest::addRow("no marker") << u"Browse"_s << false << push << u"Browse"_s;
    QTest::addRow("marker inside") << u"Save &As"_s << false << push << u"Save As"_s;
    QTest::addRow("double marker") << u"A&&B"_s << false << push << u"A&B"_s;
    QTest::addRow("double then key") << u"A&&B&C"_s << false << push << u"A&BC"_s;
    QTest::addRow("four markers") << u"A&&&&B"_s << false << push << u"A&&B"_s;
    QTest::addRow("trailing marker") << u"X&"_s << false << push << u"X"_s;
    QTest::addRow("empty") << QString() << false << push << QString();
    QTest::addRow("check box") << u"&Mute"_s << true << int(QAccessible::CheckBox) << u"Mute"_s;
}

void ButtonAccessibleTest::roleAndName() {
    QFETCH(QString, caption);
    QFETCH(bool, checkBox);
    QFETCH(int, role);
    QFETCH(QString, name);
    Button button;
    button.setCaption(caption);
    button.setCheckBoxBehaviour(checkBox);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // The same flag that selects the check box role must make the state checkable, and a push
    // button must not have it.
    QCOMPARE(bool(iface->state().checkable), checkBox);
}

void ButtonAccessibleTest::containerGivenNameWins() {
    Form &form = showForm();
    form.button->setAccessibleName(u"Browse for the input file"_s);
    QCOMPARE(form.accessible()->text(QAccessible::Name), u"Browse for the input file"_s);
    // The caption changes after the name was set, to show that a later caption does not overwrite
    // the container's name.
    form.button->setCaption(u"&Browse"_s);
    QCOMPARE(form.accessible()->text(QAccessible::Name), u"Browse for the input file"_s);
}

void ButtonAccessibleTest::acceleratorIsTheAccessKey() {
    Form &form = showForm();
    QCOMPARE(form.accessible()->text(QAccessible::Accelerator), u"Alt+C"_s);
    QAccessibleActionInterface *a = actions(form.accessible());
    QVERIFY(a);
    // The binding listed for the press action must agree with the accelerator text.
    QCOMPARE(a->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{u"Alt+C"_s});
    // A doubled marker is a literal character and names no key, so the accelerator becomes empty.
    form.button->setCaption(u"A&&B"_s);
    QCOMPARE(form.accessible()->text(QAccessible::Accelerator), QString());
}

void ButtonAccessibleTest::focusableAndFocused() {
    Form &form = showForm();
    // Focus is first moved away, so that the unfocused state is certain whichever button got it
    // when the window opened.
    form.other->setFocus();
    QTRY_VERIFY(form.other->hasFocus());
    QAccessible::State state = form.accessible()->state();
    QVERIFY(state.focusable);
    QVERIFY(!state.focused);
    form.button->setFocus();
    QTRY_VERIFY(form.button->hasFocus());
    // Asks again, because the state fetched earlier is a copy that does not follow the button.
    QVERIFY(form.accessible()->state().focused);
}

void ButtonAccessibleTest::pressedWhileHeld() {
    Form &form = showForm();
    const QPoint centre(44, 16);
    QVERIFY(!form.accessible()->state().pressed);
    QTest::mousePress(form.button, Qt::LeftButton, {}, centre);
    QVERIFY(form.accessible()->state().pressed);
    QTest::mouseRelease(form.button, Qt::LeftButton, {}, centre);
    QVERIFY(!form.accessible()->state().pressed);
}

void ButtonAccessibleTest::disabledIsUnavailableAndHasNoPress() {
    Form &form = showForm();
    const QString press = QAccessibleActionInterface::pressAction();
    // Shows that the action is there while enabled; its absence below is then due to the
    // disabling.
    QVERIFY(actions(form.accessible())->actionNames().contains(press));
    QVERIFY(!form.accessible()->state().disabled);
    form.button->setEnabled(false);
    QVERIFY(form.accessible()->state().disabled);
    QVERIFY(!actions(form.accessible())->actionNames().contains(press));
}

void ButtonAccessibleTest::pressActsLikeAMouseClick() {
    Form &form = showForm();
    const QPoint centre(44, 16);
    QTest::mouseClick(form.button, Qt::LeftButton, {}, centre);
    // The log of a real click serves as the reference for the accessible press. MouseMove is
    // logged too, so a stray move would show up in either list.
    const QStringList mouseEvents = form.events;
    QCOMPARE(mouseEvents, (QStringList{u"MouseDown 1"_s, u"MouseUp 1"_s, u"Click"_s}));

    form.events.clear();
    actions(form.accessible())->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form.events, mouseEvents);
    // The press must also end with the button released, as no later event would raise it again.
    QCOMPARE(form.button->LastState(), FaceState::Up);
    QVERIFY(!form.accessible()->state().pressed);
}

void ButtonAccessibleTest::pressOnCheckBoxToggles() {
    Form &form = showForm();
    form.button->setCheckBoxBehaviour(true);
    QAccessibleActionInterface *a = actions(form.accessible());
    QVERIFY(a->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    QVERIFY(!form.accessible()->state().checked);
    a->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(form.button->Value());
    QVERIFY(form.accessible()->state().checked);
    QVERIFY(!form.accessible()->state().pressed); // checked, not held
    // Toggle and press have the same effect here: the first turned the box on, this one turns it
    // off, and each sends one Click, hence the count of 2.
    a->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!form.button->Value());
    QVERIFY(!form.accessible()->state().checked);
    QCOMPARE(form.events.count(u"Click"_s), 2);
}

void ButtonAccessibleTest::pressOnDisabledButtonDoesNothing() {
    Form &form = showForm();
    form.button->setEnabled(false);
    // Calls the action directly although a disabled button does not list it, since a client may
    // still ask for it.
    actions(form.accessible())->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(form.events.isEmpty());
    // Disabled through the container counts too.
    form.button->setEnabled(true);
    // The button's own flag was turned on again just before, so the form alone disables it here.
    form.setEnabled(false);
    actions(form.accessible())->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(form.events.isEmpty());
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(ButtonAccessibleTest)
#include "tst_button_accessible.moc"
