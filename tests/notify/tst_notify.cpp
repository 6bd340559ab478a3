// Desktop notifications against a stand-in notification server on a private
// session bus, their silence without one, and when a finished run gets one.

#include "DesktopNotifier.h"
#include "FakeFileManager.h"
#include "FakeNotificationService.h"
#include "FileManager.h"
#include "LongRunNotice.h"
#include "StrictWarnings.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

namespace {

// Takes the URLs QDesktopServices would hand to the desktop (xdg-open).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

using namespace std::chrono_literals;

class TestNotify : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failure here skips the whole test class, so a missing bus is reported once and not by each
    // test in turn.
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "needs a private session bus: run under dbus-run-session");
    }
    void init() { failOnUnexpectedWarnings(); }

    void notificationReachesTheService() {
        FakeNotificationService service;
        QVERIFY2(service.start(), "the bus already has a notification service");

        // The notifier is a temporary and is gone when this statement ends, so the call has to
        // reach the service without it.
        DesktopNotifier().notify(QStringLiteral("Done: 4 converted, 1 failed"));
        // The call goes out without waiting: the in-process service can only
        // answer once the event loop runs again.
        QCOMPARE(service.received.size(), 0);

        // Runs the event loop until the call has arrived or the time limit is reached.
        QTRY_COMPARE(service.received.size(), 1);
        const auto &notification = service.received.constFirst();
        QCOMPARE(notification.appName, QStringLiteral("Trellin Media Converter"));
        QCOMPARE(notification.summary, QStringLiteral("Trellin Media Converter"));
        QCOMPARE(notification.body, QStringLiteral("Done: 4 converted, 1 failed"));
        // In the notification protocol a zero id replaces no earlier notification.
        QCOMPARE(notification.replacesId, 0u);
        QCOMPARE(notification.appIcon, QStringLiteral("trellin-media-converter"));
        QCOMPARE(notification.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("io.github.trellin.MediaConverter"));
        // Minus one leaves the display time to the server.
        QCOMPARE(notification.expireTimeout, -1);
    }

    // A file name is shown as it is: what a server would read as markup
    // goes as entities, with the "Open Folder" button and without.
    void bodyIsTextNotMarkup_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("sent");
        QTest::addRow("a bold tag") << QStringLiteral("Done: <b>holiday</b>.mp4")
                                    << QStringLiteral("Done: &lt;b&gt;holiday&lt;/b&gt;.mp4");
        QTest::addRow("a link") << QStringLiteral("<a href=\"http://x\">clip</a>.mkv")
                                << QStringLiteral("&lt;a href=&quot;http://x&quot;&gt;clip&lt;/"
                                                  "a&gt;.mkv");
        QTest::addRow("an entity")
            << QStringLiteral("Tom &amp; Jerry.avi") << QStringLiteral("Tom &amp;amp; Jerry.avi");
        QTest::addRow("an image") << QStringLiteral("<img src=\"/etc/x\"/>")
                                  << QStringLiteral("&lt;img src=&quot;/etc/x&quot;/&gt;");
    }
    void bodyIsTextNotMarkup() {
        QFETCH(QString, body);
        QFETCH(QString, sent);
        FakeNotificationService service;
        QVERIFY(service.start());
        DesktopNotifier notifier;
        notifier.notify(body);
        notifier.notify(body, [] {});
        QTRY_COMPARE(service.received.size(), 2);
        QCOMPARE(service.received.at(0).body, sent);
        QCOMPARE(service.received.at(1).body, sent);
    }

    // No notification server, or no bus at all: nothing shown, nothing
    // printed (a warning fails the test), and the caller goes on.
    void silentWithoutService_data() {
        QTest::addColumn<bool>("busReachable");
        QTest::addRow("bus without a notification service") << true;
        QTest::addRow("no bus") << false;
    }
    void silentWithoutService() {
        QFETCH(bool, busReachable);
        // The second address names a socket that does not exist, so the result is a connection
        // object that is not connected; the comparison below makes sure of it.
        const QDBusConnection bus =
            busReachable ? QDBusConnection::sessionBus()
                         : QDBusConnection::connectToBus(
                               QStringLiteral("unix:path=/nonexistent/trellin-test-bus"),
                               QStringLiteral("no-bus"));
        QCOMPARE(bus.isConnected(), busReachable);

        DesktopNotifier(bus).notify(QStringLiteral("Done"));
        // Gives an error reply time to arrive. If it made the notifier print a warning, the test
        // would fail here.
        QTest::qWait(300);

        // A service that appears later gets nothing left over.
        FakeNotificationService service;
        QVERIFY(service.start());
        QTest::qWait(300);
        QCOMPARE(service.received.size(), 0);
        // Only the connection opened under its own name is dropped; the session bus connection is
        // shared with the other tests.
        if (!busReachable)
            QDBusConnection::disconnectFromBus(bus.name());
    }

    // The "Open Folder" button: offered with the notification, and pressed
    // it runs what the sender asked, once for each press of that button of
    // that notification, never after the notification was closed.
    void openFolderAction() {
        FakeNotificationService service;
        QVERIFY(service.start());
        DesktopNotifier notifier;
        notifier.notify(QStringLiteral("plain"));
        int opened = 0;
        notifier.notify(QStringLiteral("Done: holiday.mp4 (1.2 MB)"), [&opened] { ++opened; });
        QTRY_COMPARE(service.received.size(), 2);
        QCOMPARE(service.received.at(0).actions, QStringList());
        QCOMPARE(service.received.at(1).body, QStringLiteral("Done: holiday.mp4 (1.2 MB)"));
        QCOMPARE(service.received.at(1).actions,
                 (QStringList{QStringLiteral("open-folder"), QStringLiteral("Open Folder")}));

        // Once the reply with the notification's id is in, the press counts.
        QTest::qWait(200);
        service.invokeAction(1, QStringLiteral("open-folder")); // the plain one
        service.invokeAction(2, QStringLiteral("default"));
        service.invokeAction(2, QStringLiteral("open-folder"));
        QTRY_COMPARE(opened, 1);
        service.close(2);
        QTest::qWait(200);
        service.invokeAction(2, QStringLiteral("open-folder"));
        QTest::qWait(200);
        QCOMPARE(opened, 1);
    }

    // With a file manager on the bus the files are shown selected in it;
    // without, the folder goes to the desktop's default application.
    void fileManagerShowsTheFiles() {
        FakeFileManager manager;
        QVERIFY(manager.start());
        FileManager().show({QStringLiteral("/videos/Converted/holiday #1.mp4")},
                           QStringLiteral("/videos/Converted"));
        FileManager().show({}, QStringLiteral("/videos/Converted"));
        QTRY_COMPARE(manager.shownItems.size(), 1);
        QCOMPARE(manager.shownItems.constFirst(),
                 QStringList{QStringLiteral("file:///videos/Converted/holiday%20%231.mp4")});
        QTRY_COMPARE(manager.shownFolders.size(), 1);
        QCOMPARE(manager.shownFolders.constFirst(),
                 QStringList{QStringLiteral("file:///videos/Converted")});
    }

    void withoutFileManagerTheDesktopOpensTheFolder_data() {
        QTest::addColumn<bool>("busReachable");
        QTest::addRow("bus without a file manager") << true;
        QTest::addRow("no bus") << false;
    }
    void withoutFileManagerTheDesktopOpensTheFolder() {
        QFETCH(bool, busReachable);
        UrlCatcher desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        const QDBusConnection bus =
            busReachable ? QDBusConnection::sessionBus()
                         : QDBusConnection::connectToBus(
                               QStringLiteral("unix:path=/nonexistent/trellin-test-bus"),
                               QStringLiteral("no-bus"));
        FileManager(bus).show({QStringLiteral("/videos/Converted/holiday.mp4")},
                              QStringLiteral("/videos/Converted"));
        QTRY_COMPARE(desktop.opened.size(), 1);
        QCOMPARE(desktop.opened.constFirst(),
                 QUrl::fromLocalFile(QStringLiteral("/videos/Converted")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (!busReachable)
            QDBusConnection::disconnectFromBus(bus.name());
    }

    // There is nothing to compare after the second call: the test passes if the call returns and
    // no unexpected warning appears during the wait.
    void serviceGoneAgain() {
        {
            // The inner block ends the service's life, which gives the name back before the second
            // notification is sent.
            FakeNotificationService service;
            QVERIFY(service.start());
            DesktopNotifier().notify(QStringLiteral("first"));
            QTRY_COMPARE(service.received.size(), 1);
        }
        DesktopNotifier().notify(QStringLiteral("second"));
        QTest::qWait(300);
    }

    // A run must last longer than the threshold, not just reach it: 10000 ms sends nothing, 10001
    // ms does. An active window keeps even a run of 60000 ms quiet.
    void longRunNotice_data() {
        QTest::addColumn<int>("runMs");
        QTest::addColumn<bool>("windowActive");
        QTest::addColumn<bool>("sent");
        QTest::addRow("long run, window elsewhere") << 10001 << false << true;
        QTest::addRow("exactly the threshold") << 10000 << false << false;
        QTest::addRow("short run") << 2000 << false << false;
        QTest::addRow("long run, window active") << 60000 << true << false;
    }
    void longRunNotice() {
        QFETCH(int, runMs);
        QFETCH(bool, windowActive);
        QFETCH(bool, sent);
        // The clock starts away from zero to show that the start time is subtracted. In the
        // threshold row it ends at 15000, which would count as a long run if it were measured from
        // zero.
        std::chrono::milliseconds now{5000};
        QStringList bodies;
        // Both lambdas hold references to locals, so moving `now` forward moves the notice's clock
        // without any real waiting.
        LongRunNotice notice([&bodies](const QString &body) { bodies.append(body); },
                             [&now] { return now; });
        QCOMPARE(notice.threshold(), 10000ms);

        notice.runStarted();
        now += std::chrono::milliseconds(runMs);
        QCOMPARE(notice.runEnded(QStringLiteral("Done"), windowActive), sent);
        QCOMPARE(bodies, sent ? QStringList{QStringLiteral("Done")} : QStringList());
    }

    // Only the end of a started run counts, and each run ends once.
    void longRunNoticeNeedsAStartedRun() {
        std::chrono::milliseconds now{0};
        int sent = 0;
        LongRunNotice notice([&sent](const QString &) { ++sent; }, [&now] { return now; });
        // With no minimum length, the refusal at 1000 ms can only come from the missing start. The
        // second end at 2000 ms is likewise refused because the first one used up the start.
        notice.setThreshold(0ms);
        now = 1000ms;
        QVERIFY(!notice.runEnded(QStringLiteral("Done"), false));
        notice.runStarted();
        now = 2000ms;
        QVERIFY(notice.runEnded(QStringLiteral("Done"), false));
        QVERIFY(!notice.runEnded(QStringLiteral("Done"), false));
        QCOMPARE(sent, 1);
    }
};

QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
