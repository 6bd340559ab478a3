// What assistive technology finds in the real window: the roles, names and
// states of its controls, the status line as its status bar, and the press
// action of Convert.

#include "AVC.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>

namespace {

QAccessibleInterface *accessible(QObject *object) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// The name a screen reader gives an input when the user reaches it. Qt on
// Linux names a list by the text it shows and tells its purpose through its
// label; the text field of an editable list is what takes the focus.
QString spokenName(QWidget *input) {
    QAccessibleInterface *iface = accessible(input);
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name);
    if (QAccessibleInterface *field = iface->focusChild())
        return field->text(QAccessible::Name);
    return input->accessibleName();
}

QStringList labelNames(QWidget *input) {
    QStringList names;
    const auto relations = accessible(input)->relations(QAccessible::Label);
    for (const auto &relation : relations)
        names.append(relation.first->text(QAccessible::Name));
    return names;
}

// The inputs that the Tab key reaches, in order.
QList<QWidget *> tabbableInputs(QWidget *window) {
    QList<QWidget *> inputs;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            inputs.append(w);
    }
    return inputs;
}

} // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    void controlsAreNamedAfterTheirLabels_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label"); // the visible label's own text, if any

        const auto row = [](const char *control, QAccessible::Role role, const char *name,
                            const char *label) {
            QTest::addRow("%s", control) << QString::fromLatin1(control) << role
                                         << QString::fromLatin1(name) << QString::fromLatin1(label);
        };
        row("Text1", QAccessible::EditableText, "Input Video", "Input Video");
        row("Text2", QAccessible::EditableText, "Output Directory", "Output Directory");
        // The two groups both say "Codec", "Bit-Rate" and "Bitrate" sound alike.
        row("Combo2", QAccessible::ComboBox, "Video codec", "Codec");
        row("Combo3", QAccessible::ComboBox, "Video bit rate", "Bit-Rate");
        row("Combo7", QAccessible::ComboBox, "Frame Rate", "Frame Rate");
        row("Combo8", QAccessible::ComboBox, "Resolution", "Resolution");
        row("Combo9", QAccessible::ComboBox, "Extension", "Extension");
        row("Check1", QAccessible::CheckBox, "Maintain Quality", "");
        row("Check2", QAccessible::CheckBox, "Interlace", "");
        row("Combo4", QAccessible::ComboBox, "Audio codec", "Codec");
        row("Combo5", QAccessible::ComboBox, "Audio bit rate", "Bitrate");
        row("Combo6", QAccessible::ComboBox, "Samples", "Samples");
        row("Option1", QAccessible::RadioButton, "Mono", "");
        row("Option2", QAccessible::RadioButton, "Stereo", "");
        row("Combo1", QAccessible::ComboBox, "Output profile", "");
        // The two "Browse" buttons say what each one looks for.
        row("Command2", QAccessible::PushButton, "Browse for the input file", "");
        row("Button1", QAccessible::PushButton, "Browse for the output folder", "");
        row("Command1", QAccessible::PushButton, "Convert", "");
        row("Command3", QAccessible::PushButton, "Cancel", "");
        row("ProgressBar", QAccessible::ProgressBar, "Conversion progress", "");
        row("Image1", QAccessible::Graphic, "Trellin Media Converter", "");
        row("Image2", QAccessible::Graphic, "From video to audio", "");
    }

    void controlsAreNamedAfterTheirLabels() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, label);
        WindowFixture window;
        auto *widget = window.control<QWidget>(control);
        QCOMPARE(accessible(widget)->role(), role);
        QCOMPARE(spokenName(widget), name);
        // Elsewhere than on Linux a list is announced by a name of its own.
        if (role == QAccessible::ComboBox)
            QCOMPARE(widget->accessibleName(), name);
        if (label.isEmpty())
            return;
        // The label keeps its text and names the input through their relation.
        const auto labels = accessible(widget)->relations(QAccessible::Label);
        QVERIFY(!labels.isEmpty());
        auto *labelWidget = qobject_cast<QLabel *>(labels.constFirst().first->object());
        QVERIFY(labelWidget);
        QCOMPARE(labelWidget->text(), label);
        QCOMPARE(labelWidget->buddy(), widget);
        QCOMPARE(labelNames(widget).constFirst(), name);
    }

    // Two inputs that sound the same would leave a screen-reader user to
    // guess which one is which.
    void everyInputSoundsDifferent() {
        WindowFixture window;
        QStringList names;
        for (QWidget *input : tabbableInputs(window.form.get())) {
            const QString name = spokenName(input);
            QVERIFY2(!name.isEmpty(), qPrintable(input->objectName()));
            QVERIFY2(!names.contains(name),
                     qPrintable(input->objectName() + QStringLiteral(": ") + name));
            names.append(name);
        }
        // The status line is reached too, to read a long message whole.
        QCOMPARE(names.size(), 20);
    }

    void statesFollowTheWindow() {
        WindowFixture window;
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        QVERIFY(accessible(window.text(1))->state().readOnly);
        QVERIFY(!accessible(window.text(2))->state().readOnly);
        QVERIFY(accessible(window.option(2))->state().checked);
        QVERIFY(!accessible(window.option(1))->state().checked);
        QVERIFY(!accessible(window.check(1))->state().checked);
        for (QWidget *input : tabbableInputs(window.form.get()))
            QVERIFY2(accessible(input)->state().focusable, qPrintable(input->objectName()));

        // The advanced inputs are unavailable until "Custom Format" is chosen.
        const QList<QWidget *> advanced{window.combo(2),  window.combo(9), window.combo(4),
                                        window.check(1),  window.check(2), window.option(1),
                                        window.option(2), window.combo(6)};
        for (QWidget *input : advanced)
            QVERIFY2(accessible(input)->state().disabled, qPrintable(input->objectName()));
        window.combo(1)->setCurrentText(QStringLiteral("Custom Format"));
        window.form->UpdateCustomOptions();
        for (QWidget *input : advanced)
            QVERIFY2(!accessible(input)->state().disabled, qPrintable(input->objectName()));

        window.text(2)->setFocus();
        QTRY_VERIFY(accessible(window.text(2))->state().focused);
        QVERIFY(!accessible(window.text(1))->state().focused);
        Button *convert = window.button(QStringLiteral("Command1"));
        convert->setFocus();
        QTRY_VERIFY(accessible(convert)->state().focused);

        // A button held down reads as pressed.
        QVERIFY(!accessible(convert)->state().pressed);
        QTest::mousePress(convert, Qt::LeftButton);
        QVERIFY(accessible(convert)->state().pressed);
        QTest::mouseRelease(convert, Qt::LeftButton);
        QVERIFY(!accessible(convert)->state().pressed);
    }

    // While a run goes on, Convert and the input Browse are unavailable and
    // offer no press; Cancel is available. Afterwards all are back.
    void buttonsAreUnavailableDuringARun() {
        WindowFixture window;
        window.installConverter(endlessConverter);
        window.chooseInput();
        window.form->show();
        const auto available = [&](const char *name) {
            QAccessibleInterface *iface = accessible(window.button(QString::fromLatin1(name)));
            const bool offersPress = iface->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction());
            return !iface->state().disabled && offersPress;
        };
        window.form->convert();
        QVERIFY(!available("Command1"));
        QVERIFY(!available("Command2"));
        QVERIFY(available("Command3"));
        QVERIFY(available("Button1"));
        window.form->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        QVERIFY(available("Command1"));
        QVERIFY(available("Command2"));
        QVERIFY(accessible(window.button(QStringLiteral("Command3")))->state().invisible);
    }

    // The press action on Convert does exactly what a click does, in every
    // state the window can be in when Convert is pressed.
    void pressOnConvertStartsWhatAClickStarts_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("converter");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addRow("no input: asks for one") << QString() << QByteArray() << "Idle";
        QTest::addRow("converter missing: refused")
            << "clip.avi" << QByteArray() << "Unable to locate avformat.dll";
        QTest::addRow("a run starts") << "clip.avi" << endlessConverter << "Loaded clip.avi";
        QTest::addRow("a run ends") << "clip.avi" << succeedingConverter << "Done";
    }

    void pressOnConvertStartsWhatAClickStarts() {
        QFETCH(QString, input);
        QFETCH(QByteArray, converter);
        QFETCH(QString, expectedStatus);
        QStringList clicked;
        pressConvert(input, converter, Press::ByMouse, clicked);
        QStringList pressed;
        pressConvert(input, converter, Press::ByAction, pressed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pressed, clicked);
        QCOMPARE(clicked.mid(0, 3),
                 (QStringList{QStringLiteral("MouseDown 1"), QStringLiteral("MouseUp 1"),
                              QStringLiteral("Click")}));
        QVERIFY(clicked.contains(QStringLiteral("status: ") + expectedStatus));
        if (converter == endlessConverter)
            QVERIFY(clicked.contains(QStringLiteral("converter running: 1")));
    }

    // The status line is the window's status bar, named by what it shows.
    // Its announcements go out over the desktop's accessibility bus, where
    // atspi/check-window.py hears them.
    void statusLineIsTheStatusBar() {
        WindowFixture window;
        auto *status = window.control<QLabel>(QStringLiteral("Label9"));
        QCOMPARE(accessible(status)->role(), QAccessible::StatusBar);
        QCOMPARE(accessible(status)->text(QAccessible::Name), QStringLiteral("Idle"));
        window.chooseInput();
        QCOMPARE(accessible(status)->text(QAccessible::Name), QStringLiteral("Loaded clip.avi"));
    }

private:
    enum class Press { ByMouse, ByAction };

    // Presses Convert in a new window and writes down what followed: the
    // button's events, the dialogs asked for, the run and the window's state.
    void pressConvert(const QString &input, const QByteArray &converter, Press how,
                      QStringList &seen) {
        WindowFixture window;
        if (!converter.isEmpty())
            window.installConverter(converter);
        if (!input.isEmpty())
            window.chooseInput(input);
        window.form->show();
        Button *convert = window.button(QStringLiteral("Command1"));
        QObject watcher;
        connect(convert, &Button::MouseDown, &watcher, [&](int &b, int &, float &, float &) {
            seen << QStringLiteral("MouseDown %1").arg(b);
        });
        connect(convert, &Button::MouseUp, &watcher, [&](int &b, int &, float &, float &) {
            seen << QStringLiteral("MouseUp %1").arg(b);
        });
        connect(convert, &Button::Click, &watcher, [&] { seen << QStringLiteral("Click"); });
        if (how == Press::ByAction)
            accessible(convert)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        else
            QTest::mouseClick(convert, Qt::LeftButton);
        const bool running = window.form->job()->isRunning();
        if (converter == succeedingConverter)
            QTRY_COMPARE_WITH_TIMEOUT(window.status(), QStringLiteral("Done"), 15000);
        seen << QStringLiteral("input chooser asked %1 times, folder chooser %2 times")
                    .arg(window.dialogs.fileRequests.size())
                    .arg(window.dialogs.folderRequests.size())
             << QStringLiteral("converter running: %1").arg(running)
             << QStringLiteral("status: ") + window.status()
             << QStringLiteral("Convert enabled: %1, Browse enabled: %2")
                    .arg(convert->Enabled())
                    .arg(window.button(QStringLiteral("Command2"))->Enabled())
             << QStringLiteral("Cancel shown: %1")
                    .arg(window.button(QStringLiteral("Command3"))->isVisible());
        if (window.form->isConverting()) {
            window.form->cancel();
            QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        }
    }
};

TRELLIN_UI_TEST_MAIN(WindowAccessibilityTest)
#include "tst_WindowAccessibility.moc"
