// The desktop notification when a long conversion ends while the window is
// not the active one, against a stand-in notification server on a private
// session bus.

#include "FakeFileManager.h"
#include "FakeNotificationService.h"
#include "ResultTexts.h"
#include "SettingsFile.h"
#include "StatusLine.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QUrl>

using namespace std::chrono_literals;

namespace {

// Runs the window's conversion to its end.
void convertToTheEnd(WindowFixture &window) {
    // The wait turns the event loop, which the run needs to finish. On a timeout the macro returns
    // only from this helper, and the caller carries on to its own status check.
    window.form->convert();
    QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 15000);
}

} // namespace

class WindowNotificationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Failing here stops all the tests, since without a bus the ones expecting silence would pass
    // for the wrong reason.
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "needs a private session bus: run under dbus-run-session");
    }
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    // Runs here last a second or two: a threshold of zero makes them long.
    // The notification names the file, or the counts, and offers to open
    // the folder of what was made.
    void longRunEndsWhileWindowInactive_data() {
        QTest::addColumn<QByteArray>("converter");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("body"); // "%1": the output file with its size
        QTest::addColumn<bool>("offersFolder");
        const QStringList one{QStringLiteral("clip.avi")};
        QTest::addRow("success") << writingConverter << one << QStringLiteral("Done")
                                 << QStringLiteral("Done: %1") << true;
        QTest::addRow("failure")
            << failingConverter << one
            << QStringLiteral("Conversion failed: input: Invalid data found when processing input")
            << QStringLiteral(
                   "clip.avi: Conversion failed: input: Invalid data found when processing input")
            << false;
        QTest::addRow("batch") << batchConverter
                               << QStringList{QStringLiteral("a.avi"), QStringLiteral("bad.avi"),
                                              QStringLiteral("c.avi")}
                               << QStringLiteral("Done: 2 converted, 1 failed")
                               << QStringLiteral("Done: 2 converted, 1 failed") << true;
        QTest::addRow("batch, every file converted")
            << batchConverter << QStringList{QStringLiteral("a.avi"), QStringLiteral("c.avi")}
            << QStringLiteral("Done") << QStringLiteral("Done: 2 files converted") << true;
    }
    void longRunEndsWhileWindowInactive() {
        QFETCH(QByteArray, converter);
        QFETCH(QStringList, inputs);
        QFETCH(QString, status);
        QFETCH(QString, body);
        QFETCH(bool, offersFolder);
        FakeNotificationService service;
        QVERIFY(service.start());
        WindowFixture window;
        window.installConverter(converter);
        QStringList paths;
        for (const QString &name : inputs)
            paths.append(window.chooseInput(name));
        if (paths.size() > 1)
            window.form->setInputFiles(paths);
        window.form->runNotice().setThreshold(0ms);

        convertToTheEnd(window);
        QCOMPARE(window.status(), status);
        QTRY_COMPARE(service.received.size(), 1);
        QCOMPARE(service.received.constFirst().summary, QStringLiteral("Trellin Media Converter"));
        if (body.contains(QStringLiteral("%1")))
            body = body.arg(ResultTexts::fileWithSize(window.form->resultFiles().value(0)));
        QCOMPARE(service.received.constFirst().body, body);
        const QStringList openFolder{QStringLiteral("open-folder"), QStringLiteral("Open Folder")};
        QCOMPARE(service.received.constFirst().actions, offersFolder ? openFolder : QStringList());
    }

    // Pressed in the notification, in the status line's box or with a double
    // click on the status line, "Open Folder" shows the new file in the file
    // manager, selected.
    void theResultIsInReach_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("notification button") << "notification";
        QTest::addRow("double click on the status line") << "double click";
        QTest::addRow("status box button") << "box";
    }
    void theResultIsInReach() {
        QFETCH(QString, how);
        FakeNotificationService service;
        QVERIFY(service.start());
        FakeFileManager files;
        QVERIFY(files.start());
        WindowFixture window;
        window.installConverter(writingConverter);
        window.chooseInput(QStringLiteral("holiday.avi"));
        window.form->runNotice().setThreshold(0ms);
        convertToTheEnd(window);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        const QString output = window.form->resultFiles().value(0);
        QVERIFY2(QFileInfo(output).isFile(), qPrintable(output));
        QCOMPARE(QFileInfo(output).completeBaseName(), QStringLiteral("holiday"));

        // The status line names the file and its size, for the mouse and
        // for a screen reader.
        auto *line = window.control<StatusLine>(QStringLiteral("Label9"));
        const QString details = ResultTexts::savedAs(output);
        QCOMPARE(details, QStringLiteral("Saved as %1 (%2)").arg(output, ResultTexts::size(15)));
        QCOMPARE(line->toolTip(), QStringLiteral("Done\n") + details);
        QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Description),
                 QStringLiteral("Done\n") + details);

        if (how == QStringLiteral("notification")) {
            QTRY_COMPARE(service.received.size(), 1);
            QTest::qWait(200);
            service.invokeAction(1, QStringLiteral("open-folder"));
        } else if (how == QStringLiteral("double click")) {
            QTest::mouseDClick(line, Qt::LeftButton);
        } else {
            window.dialogs.openFolderAnswers = {true};
            line->setFocus();
            QTest::keyClick(line, Qt::Key_Return);
            QCOMPARE(window.dialogs.wholeTexts.size(), 1);
            QVERIFY(window.dialogs.wholeTexts.constFirst().offeredOpenFolder);
            QCOMPARE(window.dialogs.wholeTexts.constFirst().text,
                     QStringLiteral("Done\n") + details);
        }
        QTRY_COMPARE(files.shownItems.size(), 1);
        QCOMPARE(files.shownItems.constFirst(),
                 QStringList{QUrl::fromLocalFile(output).toString(QUrl::FullyEncoded)});
        // A double click asks for the folder only, never for the box too.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(window.dialogs.wholeTexts.size(), how == QStringLiteral("box") ? 1 : 0);
    }

    // Each row removes one condition for notifying: enough running time, an inactive window, or an
    // end the user did not ask for. The trailing underscore avoids the C++ keyword.
    void noNotificationWhenNotDue_data() {
        QTest::addColumn<QString>("case_");
        QTest::addRow("short run") << "short";
        QTest::addRow("window active") << "active";
        QTest::addRow("cancelled by the user") << "cancelled";
    }
    void noNotificationWhenNotDue() {
        QFETCH(QString, case_);
        FakeNotificationService service;
        QVERIFY(service.start());
        WindowFixture window;
        window.chooseInput();
        if (case_ == QStringLiteral("short")) {
            // A run of a second or two, under the ten-second threshold.
            window.installConverter(succeedingConverter);
            convertToTheEnd(window);
            QCOMPARE(window.status(), QStringLiteral("Done"));
        } else if (case_ == QStringLiteral("active")) {
            window.installConverter(succeedingConverter);
            // With a zero threshold the run counts as long, leaving the active window as the only
            // reason for silence.
            window.form->runNotice().setThreshold(0ms);
            window.form->show();
            window.form->activateWindow();
            // Activation is asynchronous, so converting before it completes could let the run end
            // with the window still inactive.
            QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
            convertToTheEnd(window);
            QCOMPARE(window.status(), QStringLiteral("Done"));
        } else {
            // This converter doesn't finish by itself, so the run can end only through the cancel
            // below.
            window.installConverter(endlessConverter);
            window.form->runNotice().setThreshold(0ms);
            window.form->convert();
            // Gives the converter time to start, so that a running conversion is cancelled.
            QTest::qWait(300);
            window.form->cancel();
            QTRY_VERIFY_WITH_TIMEOUT(!window.form->isConverting(), 10000);
            QCOMPARE(window.status(), QStringLiteral("Conversion cancelled"));
        }
        // Absence can't be polled for: a count of zero is true from the start, so a late
        // notification first gets time to arrive.
        QTest::qWait(300);
        QCOMPARE(service.received.size(), 0);
    }

    // No notification server on the bus: the run ends as always, and
    // nothing is printed (a warning fails the test).
    void silentWithoutService() {
        WindowFixture window;
        window.installConverter(succeedingConverter);
        window.chooseInput();
        window.form->runNotice().setThreshold(0ms);
        convertToTheEnd(window);
        QCOMPARE(window.status(), QStringLiteral("Done"));
        QVERIFY(window.button(QStringLiteral("Command1"))->Enabled());
        // Leaves time for a late reply from the bus, whose warning would otherwise come after the
        // test had passed.
        QTest::qWait(300);
    }
};

TRELLIN_UI_TEST_MAIN(WindowNotificationTest)
#include "tst_WindowNotification.moc"
