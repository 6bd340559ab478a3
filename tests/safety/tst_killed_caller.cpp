// A program that drives a conversion may die at any moment: killed, crashed,
// logged out. Its converter and FFmpeg must then stop at once and leave the
// destination as it was, instead of finishing unnoticed and replacing it.

#include "ConversionRequest.h"
#include "FirstStartValues.h"
#include "ProcessTree.h"
#include "RealtimeFfmpeg.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QByteArray precious = "the user's earlier file";

bool writeFile(const QString &path, const QByteArray &content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(content);
    file.close();
    return !executable ||
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class KilledCallerTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_clip;

    QString binDir() const { return qEnvironmentVariable("TRELLIN_BIN_DIR"); }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(m_work.isValid());
        // FFmpeg reading its input at the speed of playback, so that a
        // 20-second clip keeps it busy for 20 seconds whatever the machine.
        const QString wrapper = m_work.filePath(u"realtime-ffmpeg"_s);
        QVERIFY2(writeRealtimeFfmpeg(wrapper), "ffmpeg is needed on PATH");
        qputenv("TRELLIN_FFMPEG", QFile::encodeName(wrapper));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_work.filePath(u"config"_s)));
        // A killed caller cannot remove its own temporary folders; here they
        // go with the test's folder.
        const QString temporary = m_work.filePath(u"tmp"_s);
        QVERIFY(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));

        m_clip = m_work.filePath(u"clip.avi"_s);
        TestClipSpec spec;
        spec.seconds = 20;
        spec.frameRate = 10;
        QByteArray errors;
        QVERIFY2(makeTestClip(m_clip, spec, &errors), errors.constData());
    }

    // The caller is killed while FFmpeg is converting; within 2 s nothing it
    // started is left, and the earlier file at the destination is intact.
    void killedCallerLeavesNothing_data() {
        QTest::addColumn<QString>("caller");
        QTest::addRow("trellin-convert") << u"cli"_s;
        QTest::addRow("window") << u"window"_s;
    }

    void killedCallerLeavesNothing() {
        QFETCH(QString, caller);
        const QString out = m_work.filePath(caller);
        QVERIFY(QDir().mkpath(out));

        QProcess process;
        QString destination;
        if (caller == u"cli"_s) {
            destination = out + u"/clip.mp3"_s;
            process.start(binDir() + u"/trellin-convert"_s,
                          {u"--profile"_s, u"MP3 Sound (MP3)"_s, u"--output-dir"_s, out, m_clip});
        } else {
            ConversionChoices choices;
            choices.profileName = firstStartProfileName();
            choices.outputFolder = out + u'/';
            choices.inputFileTitle = u"clip.avi"_s;
            choices.custom = firstStartCustomFormat();
            destination = destinationFor(choices);
            process.start(binDir() + u"/ui-screenshot-driver"_s, {out, m_clip, binDir()});
        }
        QVERIFY(writeFile(destination, precious));
        QVERIFY(process.waitForStarted());
        const int callerPid = int(process.processId());

        // Waits until FFmpeg runs below the caller.
        QList<ProcessInfo> started;
        QElapsedTimer clock;
        clock.start();
        while (!hasProcessNamed(started = descendants(callerPid), "ffmpeg") &&
               clock.elapsed() < 15000)
            QTest::qWait(50);
        QVERIFY2(hasProcessNamed(started, "ffmpeg"), process.readAllStandardError().constData());
        QVERIFY(hasProcessNamed(started, "avformat.dll"));
        QTest::qWait(500); // well into the conversion

        ::kill(callerPid, SIGKILL);
        QVERIFY(process.waitForFinished(2000));
        clock.restart();
        const auto allGone = [&] {
            return std::all_of(started.cbegin(), started.cend(),
                               [](const ProcessInfo &info) { return isGone(info.pid); });
        };
        while (!allGone() && clock.elapsed() < 2000)
            QTest::qWait(20);
        for (const ProcessInfo &info : started)
            QVERIFY2(isGone(info.pid), info.name.constData());

        QCOMPARE(readFile(destination), precious);
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QFileInfo(destination).fileName()});
    }
};

QTEST_GUILESS_MAIN(KilledCallerTest)
#include "tst_killed_caller.moc"
