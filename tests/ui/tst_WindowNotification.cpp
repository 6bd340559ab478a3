// The desktop notification when a long conversion ends while the window is
// not the active one, against a stand-in notification server on a private
// session bus.

#include "FakeNotificationService.h"
#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"
#include "WindowFixture.h"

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
    void longRunEndsWhileWindowInactive_data() {
        // The body column serves twice: it is the expected status text and the expected
        // notification text.
        QTest::addColumn<QByteArray>("converter");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("body");
        const QStringList one{QStringLiteral("clip.avi")};
        QTest::addRow("success") << succeedingConverter << one << QStringLiteral("Done");
        QTest::addRow("failure")
            << failingConverter << one
            << QStringLiteral("Conversion failed: input: Invalid data found when processing input");
        QTest::addRow("batch") << batchConverter
                               << QStringList{QStringLiteral("a.avi"), QStringLiteral("bad.avi"),
                                              QStringLiteral("c.avi")}
                               << QStringLiteral("Done: 2 converted, 1 failed");
    }
    void longRunEndsWhileWindowInactive() {
        QFETCH(QByteArray, converter);
        QFETCH(QStringList, inputs);
        QFETCH(QString, body);
        // The service has to be on the bus before the run ends, so it starts before the window
        // exists.
        FakeNotificationService service;
        QVERIFY(service.start());
        WindowFixture window;
        window.installConverter(converter);
        QStringList paths;
        for (const QString &name : inputs)
            paths.append(window.chooseInput(name));
        // A single clip stays as chooseInput left it; only the batch row, with three paths, hands
        // over a whole list.
        if (paths.size() > 1)
            window.form->setInputFiles(paths);
        window.form->runNotice().setThreshold(0ms);

        convertToTheEnd(window);
        QCOMPARE(window.status(), body);
        // The notification travels over the bus and may arrive after the run has ended, so its
        // count is polled.
        QTRY_COMPARE(service.received.size(), 1);
        QCOMPARE(service.received.constFirst().summary, QStringLiteral("Trellin Media Converter"));
        QCOMPARE(service.received.constFirst().body, body);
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
