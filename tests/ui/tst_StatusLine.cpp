// The status line with a message longer than it is wide: shortened with
// "…" on the screen, whole in its tooltip, for a screen reader and in a box
// opened with the mouse or the keyboard.

#include "StatusLine.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>

namespace {

const QString refusal =
    QStringLiteral("This FFmpeg can read xan_wc3 video but cannot write it. Choose another video "
                   "codec, for example mpeg4.");

// A converter that refuses with the long message above.
const QByteArray refusingConverter = "#!/bin/sh\necho '" + refusal.toUtf8() + "'\nexit 1\n";

QAccessibleInterface *accessible(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void longRefusalIsReadWhole() {
        WindowFixture window;
        window.installConverter(refusingConverter);
        window.chooseInput();
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        const QString message = QStringLiteral("Conversion failed: ") + refusal;
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        // The caption keeps the job's message exactly; only the screen
        // shortens it.
        QCOMPARE(line->text(), message);
        QVERIFY(line->isCutOff());
        QCOMPARE(line->toolTip(), message);
        QAccessibleInterface *reader = accessible(line);
        QCOMPARE(reader->role(), QAccessible::StatusBar);
        QCOMPARE(reader->text(QAccessible::Name), message);
        QCOMPARE(reader->text(QAccessible::Description), message);

        // The mouse opens the whole text, with its suggestion, in a box.
        QTest::mouseClick(line, Qt::LeftButton);
        QCOMPARE(window.dialogs.wholeTexts.size(), 1);
        QCOMPARE(window.dialogs.wholeTexts.constFirst().text, message);
        QVERIFY(!window.dialogs.wholeTexts.constFirst().offeredOpenFolder);
        // So does the keyboard, once Tab has reached the line.
        QVERIFY(line->focusPolicy() & Qt::TabFocus);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Space);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(window.dialogs.wholeTexts.size(), 3);
    }

    // What fits is shown as it is; a click has nothing more to show, a key
    // still opens the box.
    void shortTextNeedsNoBox() {
        WindowFixture window;
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        QCOMPARE(line->text(), QStringLiteral("Idle"));
        QVERIFY(!line->isCutOff());
        QVERIFY(line->toolTip().isEmpty());
        QVERIFY(accessible(line)->text(QAccessible::Description).isEmpty());
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(window.dialogs.wholeTexts.isEmpty());
        QTest::keyClick(line, Qt::Key_Enter);
        QCOMPARE(window.dialogs.wholeTexts.size(), 1);
    }

    // The converter's notices, shown beside the line, are part of its
    // whole text, beneath a blank line.
    void noticesFollowTheText() {
        WindowFixture window;
        window.installConverter(noticingConverter);
        window.chooseInput();
        window.form->convert();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        QCOMPARE(line->text(), QStringLiteral("Done"));
        const QString whole = QStringLiteral("Done\n\n") + substitutionNotice;
        QCOMPARE(line->toolTip(), whole);
        QCOMPARE(accessible(line)->text(QAccessible::Description), whole);
        QTest::mouseClick(line, Qt::LeftButton);
        QCOMPARE(window.dialogs.wholeTexts.value(0).text, whole);
    }
};

TRELLIN_UI_TEST_MAIN(StatusLineTest)
#include "tst_StatusLine.moc"
