// Ending the window program: termination signals run the same unload step as
// the close button, so the options are saved.

#include "ShutdownSignals.h"
#include "StoredOption.h"
#include "StrictWarnings.h"
#include "UiTestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>

#include <csignal>

// Tests the signals at two levels: first ShutdownSignals alone inside this process, then the whole
// program as a child process whose settings file is read after it has ended.
class ShutdownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void signalsArriveOnTheEventLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << int(SIGTERM);
        QTest::addRow("SIGINT") << int(SIGINT);
        QTest::addRow("SIGHUP") << int(SIGHUP);
    }

    void signalsArriveOnTheEventLoop() {
        QFETCH(int, signalNumber);
        // The trailing underscore is needed because Qt defines "signals" as a macro.
        ShutdownSignals signals_;
        // Must hold before the signal is raised: without a handler, the default action of each of
        // these signals would end the test process.
        QVERIFY(signals_.isInstalled());
        QSignalSpy requested(&signals_, &ShutdownSignals::terminationRequested);
        ::raise(signalNumber);
        // wait() counts only what is emitted while it runs the event loop, so an emission made
        // straight from raise() would not satisfy it.
        QVERIFY(requested.wait(5000));
        QCOMPARE(requested.constFirst().constFirst().toInt(), signalNumber);
    }

    // Both tests fetch the same "signalNumber" column, so one table serves them.
    void programSavesOptionsWhenSignalled_data() { signalsArriveOnTheEventLoop_data(); }

    void programSavesOptionsWhenSignalled() {
        QFETCH(int, signalNumber);
        QTemporaryDir configHome;
        // The place where Qt's native format on Linux keeps the settings of organisation and
        // application "Vexmira" under XDG_CONFIG_HOME.
        const QString settingsFile = configHome.path() + QStringLiteral("/Vexmira/Vexmira.conf");
        {
            // The inner scope destroys this object, which writes the file to disk before the
            // program starts.
            QSettings seed(settingsFile, QSettings::IniFormat);
            seed.setValue(storedOptionSettingsKey(StoredOption::FrameRate),
                          QStringLiteral("typed 12"));
        }

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TRELLIN_REPORT_SHOWN"), QStringLiteral("stay"));
        program.setProcessEnvironment(environment);
        // TRELLIN_BIN_DIR must be set; if it is not, the path becomes "/trellin-media-converter"
        // and the start check below fails.
        program.start(qEnvironmentVariable("TRELLIN_BIN_DIR") +
                          QStringLiteral("/trellin-media-converter"),
                      QStringList());
        QVERIFY(program.waitForStarted(10000));
        QByteArray output;
        // The condition is evaluated again on each poll, so output is accumulated: "window-" and
        // "shown" may arrive in separate reads. A program that has already ended stops the wait
        // early, and the next check then reports its error output.
        QTRY_VERIFY_WITH_TIMEOUT(
            (output += program.readAllStandardOutput()).contains("window-shown") ||
                program.state() == QProcess::NotRunning,
            20000);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());

        ::kill(pid_t(program.processId()), signalNumber);
        QVERIFY(program.waitForFinished(10000));
        // A process killed by the signal's default action would count as CrashExit, so a normal
        // exit with code 0 shows that the program ended by itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const QSettings saved(settingsFile, QSettings::IniFormat);
        const auto savedOption = [&saved](StoredOption option) {
            return saved.value(storedOptionSettingsKey(option)).toString();
        };
        // The seeded text must survive loading and saving unchanged. The options below were never
        // seeded, so finding them proves that the program wrote its settings.
        QCOMPARE(savedOption(StoredOption::FrameRate), QStringLiteral("typed 12"));
        QCOMPARE(savedOption(StoredOption::ProfileName),
                 QStringLiteral("AVI (MPEG4-XviD-Best Quality)"));
        QCOMPARE(savedOption(StoredOption::Stereo), QStringLiteral("True"));
        QCOMPARE(savedOption(StoredOption::Extension), QStringLiteral(".avi"));
    }
};

TRELLIN_UI_TEST_MAIN(ShutdownTest)
#include "tst_Shutdown.moc"
