// Progress of a run, read from the converter's FFmpeg-style output.
#include "AVC.h"
#include "EventRecorder.h"
#include "FakeConverter.h"
#include "FfmpegCapture.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int RunTimeoutMs = 30000;

// A converter that prints FFmpeg-like lines: the input's duration line,
// then one statistics line (ending in \r) per time given.
QString statsScript(const QString &duration, const QStringList &times, int exitStatus) {
    return u"printf 'Input #0, avi, from in.avi:\\n  Duration: %1, start: 0.000000, bitrate: 100 "
           u"kb/s\\n'\n"
           "for t in %2; do\n"
           "  printf 'frame=   10 fps=0.0 q=2.0 size=       1kB time=%s bitrate=   1.0kbits/s "
           "speed=1x    \\r' \"$t\"\n"
           "  sleep 0.05\n"
           "done\n"
           "printf '\\n'\n"
           "exit %3"_s.arg(duration, times.join(u' '), QString::number(exitStatus));
}

// Starts `job` with the fake as its converter, from in.avi to out.avi of the
// fake's folder, with progress asked for.
void startOnFake(AVC &job, const FakeConverter &fake) {
    fake.useFor(job);
    job.ConvertMedia(true);
}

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
        const QStringList times{u"00:00:00.00"_s, u"00:00:00.50"_s, u"00:00:00.54"_s,
                                u"00:00:01.00"_s, u"00:00:01.00"_s, u"N/A"_s,
                                u"00:00:05.55"_s, u"00:00:05.59"_s, u"00:00:09.50"_s};
        QTest::addRow("ends short of 100")
            << u"00:00:10.00"_s << times << 0 << QList<int>{0, 5, 10, 55, 95, 100} << u"Complete"_s;
        QTest::addRow("reaches 100 on its own")
            << u"00:00:10.00"_s << (times + QStringList{u"00:00:10.00"_s}) << 0
            << QList<int>{0, 5, 10, 55, 95, 100} << u"Complete"_s;
        QTest::addRow("fails")
            << u"00:00:10.00"_s << times << 1 << QList<int>{0, 5, 10, 55, 95}
            << u"ErrorEvent:Conversion failed: frame=   10 fps=0.0 q=2.0 "
               "size=       1kB time=00:00:09.50 bitrate=   1.0kbits/s speed=1x"_s;
        QTest::addRow("unknown duration")
            << u"N/A"_s << times << 0 << QList<int>() << u"Complete"_s;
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
        const QString run = u"echo 'Pass %1: %2 of the work'\n"_s +
                            statsScript(u"00:00:10.00"_s, {u"00:00:05.00"_s, u"00:00:10.00"_s}, 0)
                                .replace(u"exit 0"_s, QString());
        const QString script = run.arg(u"1 of 2"_s, u"0% to 30%"_s) +
                               run.arg(u"2 of 2"_s, u"30% to 100%"_s) +
                               run.arg(u"3 of 3"_s, u"57% to 100%"_s) + u"exit 0\n"_s;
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
        FakeConverter fake(statsScript(u"00:00:10.00"_s, {u"00:00:05.00"_s}, 0));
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

    // The real FFmpeg, converting a 2-second clip at its real pace.
    void realConversion() {
        QVERIFY(FfmpegCapture::available());
        FakeConverter fake(u"exec ffmpeg -nostdin -re -i \"$2\" -stats_period 0.2 -c:v mpeg4 "
                           "-c:a pcm_s16le -y \"$3\""_s);
        QVERIFY(fake.isValid());
        const QString clip = fake.file(u"clip.avi"_s);
        TestClipSpec spec;
        spec.seconds = 2;
        spec.channels = 1;
        QVERIFY(makeTestClip(clip, spec));
        QTimer timer;
        AVC job(&timer);
        EventRecorder recorder(job);
        job.setApplicationFolder(fake.folder());
        job.setSourceFile(clip);
        job.setDestFile(fake.file(u"out.avi"_s));
        job.ConvertMedia(false);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended(), RunTimeoutMs);
        QCOMPARE(recorder.lastEvent(), u"Complete"_s);
        const QList<int> seen = percents(recorder);
        QVERIFY2(seen.size() >= 4, qPrintable(recorder.events().join(u',')));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        QCOMPARE(seen.last(), 100);
        QVERIFY(QFileInfo(fake.file(u"out.avi"_s)).size() > 0);
    }
};

QTEST_GUILESS_MAIN(TestAVCProgress)
#include "tst_avc_progress.moc"
