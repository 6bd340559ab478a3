// Progress of a run, read from the converter's lines for programs.
#include "AVC.h"
#include "EventRecorder.h"
#include "FakeConverter.h"
#include "RealConverter.h"
#include "StrictWarnings.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives whole conversion runs and checks the progress events they raise. A shell script stands in
// as the converter; AVC starts it, reads what it prints and raises events, which EventRecorder
// collects for comparison once the run has ended. Each test fills in folder, source and
// destination before ConvertMedia(), and attaches the recorder before the start so that the first
// events are not missed. One test runs the real FFmpeg through the same path.
constexpr int RunTimeoutMs = 30000;

// Per position, FFmpeg's statistics line (ending in \r, its time always the
// same) and the converter's line for the position, as the converter prints
// them.
QString positionLines(const QStringList &positions) {
    return u"for t in %1; do\n"
           "  printf 'frame=   10 fps=0.0 q=2.0 size=       1kB time=00:00:09.99 "
           "bitrate=   1.0kbits/s speed=1x    \\r#trellin:position %s\\n' \"$t\"\n"
           "  sleep 0.05\n"
           "done\n"_s.arg(positions.join(u' '));
}

// A converter that tells the input's duration, when given, and then the
// positions.
QString statsScript(const QString &duration, const QStringList &positions, int exitStatus) {
    const QString durationLine =
        duration.isEmpty() ? QString() : u"echo '#trellin:duration %1'\n"_s.arg(duration);
    return durationLine + positionLines(positions) + u"exit %1"_s.arg(exitStatus);
}

// Starts `job` with the fake as its converter, from in.avi to out.avi of the
// fake's folder, with progress asked for.
void startOnFake(AVC &job, const FakeConverter &fake) {
    fake.useFor(job);
    job.ConvertMedia(true);
}

// Keeps order and repeats, so a percent raised twice makes a comparison with the expected list
// fail.
QList<int> percents(const EventRecorder &recorder) {
    QList<int> result;
    for (const auto &[percent, secondsLeft] : recorder.progress())
        result.append(percent);
    return result;
}

} // namespace

class TestAVCProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void progressEvents_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QString>("end");
        const QStringList times{u"0.000"_s, u"0.500"_s, u"0.540"_s, u"1.000"_s,
                                u"1.000"_s, u"5.550"_s, u"5.590"_s, u"9.500"_s};
        QTest::addRow("ends short of 100")
            << u"10.000"_s << times << 0 << QList<int>{0, 5, 10, 55, 95, 100} << u"Complete"_s;
        QTest::addRow("reaches 100 on its own")
            << u"10.000"_s << (times + QStringList{u"10.000"_s}) << 0
            << QList<int>{0, 5, 10, 55, 95, 100} << u"Complete"_s;
        // The last line for people is FFmpeg's, not the position after it.
        QTest::addRow("fails")
            << u"10.000"_s << times << 1 << QList<int>{0, 5, 10, 55, 95}
            << u"ErrorEvent:Conversion failed: frame=   10 fps=0.0 q=2.0 "
               "size=       1kB time=00:00:09.99 bitrate=   1.0kbits/s speed=1x"_s;
        QTest::addRow("unknown duration")
            << QString() << times << 0 << QList<int>() << u"Complete"_s;
    }

    // Progress comes only when the whole percent changes; a run that ends
    // well raises 100 before its last Converting and Complete.
    void progressEvents() {
        QFETCH(QString, duration);
        QFETCH(QStringList, times);
        QFETCH(int, exitStatus);
        QFETCH(QList<int>, expected);
        QFETCH(QString, end);
        FakeConverter fake(statsScript(duration, times, exitStatus));
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        startOnFake(job, fake);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);

        QCOMPARE(percents(recorder), expected);
        const QStringList events = recorder.events();
        QCOMPARE(events.last(), end);
        QCOMPARE(events.at(events.size() - 2), u"Converting"_s);
        if (expected.isEmpty())
            return;
        QCOMPARE(recorder.progress().first().second, -1); // nothing to go by yet
        QVERIFY(recorder.progress().at(1).second >= 0);   // 5 % done: estimated
        if (expected.last() == 100) {
            QCOMPARE(recorder.progress().last().second, 0);
            QVERIFY(events.indexOf(u"Progress:100"_s) < events.size() - 2);
        }
    }

    // A conversion in several runs says each run's part: the percentage
    // covers them all, and goes back once for a new try at the file.
    void progressOverSeveralRuns() {
        const QString positions = positionLines({u"5.000"_s, u"10.000"_s});
        const QString pass = u"echo 'Pass %1: %2 of the work'\n"_s;
        // The new try's announcement comes apart from any position.
        const QString script =
            u"echo '#trellin:duration 10.000'\n"_s + pass.arg(u"1 of 2"_s, u"0% to 30%"_s) +
            positions + pass.arg(u"2 of 2"_s, u"30% to 100%"_s) + positions + u"sleep 0.2\n"_s +
            pass.arg(u"3 of 3"_s, u"57% to 100%"_s) + u"sleep 0.2\n"_s + positions;
        FakeConverter fake(script);
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        startOnFake(job, fake);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(percents(recorder), (QList<int>{15, 30, 64, 100, 78, 100}));
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
    }

    void noProgressWhenSwitchedOff() {
        FakeConverter fake(statsScript(u"10.000"_s, {u"5.000"_s}, 0));
        QVERIFY(fake.isValid());
        QTimer timer;
        AVC job(&timer);
        QVERIFY(job.progressReporting());
        job.setProgressReporting(false);
        EventRecorder recorder(job);
        startOnFake(job, fake);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        QVERIFY(recorder.progress().isEmpty());
    }

    // The converter of this build with the real FFmpeg, converting a
    // 3-second clip at the pace of playback.
    void realConversion() {
        QVERIFY(RealConverter::available());
        QTemporaryDir dir;
        const QString clip = RealConverter::makeClip(dir.path());
        QVERIFY(!clip.isEmpty());
        const QString ffmpeg = RealConverter::pacedFfmpeg(dir.path());
        QVERIFY(!ffmpeg.isEmpty());
        const QString output = dir.filePath(u"out.avi"_s);
        const QStringList events = RealConverter::convertWithJob(clip, output, ffmpeg);
        QCOMPARE(events.value(events.size() - 1), u"Complete"_s);
        const QList<int> seen = RealConverter::percents(events);
        QVERIFY2(seen.size() >= 4, qPrintable(events.join(u',')));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        QVERIFY2(seen.first() < 50, qPrintable(events.join(u',')));
        QCOMPARE(seen.last(), 100);
        QVERIFY(QFileInfo(output).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestAVCProgress)
#include "tst_avc_progress.moc"
