/*
 * Checks how the answer to an estimate request is classified, and how the converter that gives it
 * is started and stopped. The table test passes output, outcome and exit status straight to
 * answerOf(), so it needs no process. The other two tests run small shell scripts in the
 * converter's place, which leave files beside themselves that show what they were asked or which
 * processes ran. These tests depend on the event loop, so they wait for signals or poll with a
 * time limit.
 */
#include "ConverterEstimate.h"
#include "FakeConverter.h"
#include "StrictWarnings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

using Answer = ConverterEstimate::Answer;
using Kind = Answer::Kind;
using Outcome = ConverterProcess::Outcome;

// The converter's answer to "--estimate", read from its output and its end.
class TestConverterEstimate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // The outcome and the kind are stored as ints and turned back in answers(). A byte count of -1
    // means that there is no estimate.
    void answers_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("notices");
        // The program's name in front marks a notice; the expected notices have it removed.
        const QByteArray notice = "avformat.dll: To fit in 25 MB: video at 970 kbit/s\n"_ba;
        QTest::addRow("estimated")
            << notice + "Estimate: 24000000 bytes, 95 seconds\n"_ba << int(Outcome::Succeeded) << 0
            << int(Kind::Estimated) << qint64(24000000) << QString()
            << QStringList{u"To fit in 25 MB: video at 970 kbit/s"_s};
        // With exit status 1, the last line that is not a notice becomes the reason, word for
        // word.
        QTest::addRow("refused")
            << notice + "A 2-hour video cannot fit in 10 MB: the picture would get 9 kbit/s.\n"_ba
            << int(Outcome::Failed) << 1 << int(Kind::Refused) << qint64(-1)
            << u"A 2-hour video cannot fit in 10 MB: the picture would get 9 kbit/s."_s
            << QStringList{u"To fit in 25 MB: video at 970 kbit/s"_s};
        // The opening words tell this from a refusal, and only what follows them is kept as the
        // reason.
        QTest::addRow("no estimate")
            << "No estimate: its length is unknown\n"_ba << int(Outcome::Failed) << 1
            << int(Kind::Unavailable) << qint64(-1) << u"its length is unknown"_s << QStringList();
        QTest::addRow("a notice last is no refusal")
            << notice << int(Outcome::Failed) << 1 << int(Kind::Unanswered) << qint64(-1)
            << u"the converter gave none"_s
            << QStringList{u"To fit in 25 MB: video at 970 kbit/s"_s};
        // Status 2 is not read as a refusal: the line printed is dropped and the general reason
        // takes its place.
        QTest::addRow("a usage error")
            << "Unknown option -estimate\n"_ba << int(Outcome::Failed) << 2 << int(Kind::Unanswered)
            << qint64(-1) << u"the converter gave none"_s << QStringList();
        // The estimate line counts only after a successful run. With status 1 it is simply the
        // last line, and so becomes the reason of a refusal.
        QTest::addRow("an answer of a failed run does not count")
            << "Estimate: 24000000 bytes, 95 seconds\n"_ba << int(Outcome::Failed) << 1
            << int(Kind::Refused) << qint64(-1) << u"Estimate: 24000000 bytes, 95 seconds"_s
            << QStringList();
        QTest::addRow("a malformed answer")
            << "Estimate: many bytes\n"_ba << int(Outcome::Succeeded) << 0 << int(Kind::Unanswered)
            << qint64(-1) << u"the converter gave none"_s << QStringList();
    }

    void answers() {
        QFETCH(QByteArray, output);
        QFETCH(int, outcome);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(qint64, bytes);
        QFETCH(QString, reason);
        QFETCH(QStringList, notices);
        const Answer answer = ConverterEstimate::answerOf(output, Outcome(outcome), status, {});
        QCOMPARE(int(answer.kind), kind);
        QCOMPARE(answer.bytes, bytes);
        QCOMPARE(answer.reason, reason);
        QCOMPARE(answer.notices, notices);
    }

    // The converter is asked with "--estimate" before the conversion's own
    // arguments.
    void asksTheConverter() {
        // The script writes its arguments, joined by blanks, to a file in its own folder, then
        // prints an estimate.
        FakeConverter fake(u"echo \"$*\" > \"$(dirname \"$0\")/asked\"\n"
                           u"echo 'Estimate: 1500000 bytes, 12 seconds'"_s);
        QVERIFY(fake.isValid());
        ConverterEstimate estimate;
        QSignalSpy answered(&estimate, &ConverterEstimate::answered);
        estimate.start(fake.path(), {u"-i"_s, u"in.avi"_s, u"-y"_s, u"out.mp4"_s});
        // Returns as soon as the signal comes; the ten seconds are only the limit for a slow
        // machine.
        QVERIFY(answered.wait(10000));
        const Answer answer = answered.first().first().value<Answer>();
        QCOMPARE(int(answer.kind), int(Kind::Estimated));
        QCOMPARE(answer.bytes, qint64(1500000));
        QCOMPARE(answer.seconds, 12.0);
        QFile asked(fake.file(u"asked"_s));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QCOMPARE(asked.readAll().trimmed(), QByteArray("--estimate -i in.avi -y out.mp4"));
        QVERIFY(!estimate.isRunning());
    }

    // A new start, or a cancel, stops the converter at work, and it gives
    // no answer.
    void cancelStopsTheConverter() {
        // Each start appends its process id. Because of exec, sleep takes over the shell's
        // process, so the recorded id is that of the process that has to be stopped.
        FakeConverter fake(u"echo $$ >> \"$(dirname \"$0\")/pids\"\nexec sleep 60"_s);
        QVERIFY(fake.isValid());
        ConverterEstimate estimate;
        QSignalSpy answered(&estimate, &ConverterEstimate::answered);
        // Reads the file afresh on each call; before the first script has created it, the list is
        // empty.
        const auto started = [&fake] {
            QFile pids(fake.file(u"pids"_s));
            return pids.open(QIODevice::ReadOnly) ? pids.readAll().trimmed().split('\n')
                                                  : QList<QByteArray>();
        };
        estimate.start(fake.path(), {});
        // The first script must have recorded its id before the second start stops it, or the list
        // would never reach two entries.
        QTRY_COMPARE(started().size(), 1);
        estimate.start(fake.path(), {});
        QTRY_COMPARE(started().size(), 2);
        // Signal 0 is not delivered; the call only tells whether the process exists. It fails once
        // the process has ended and its parent has collected it, hence the polling.
        QTRY_VERIFY(::kill(pid_t(started().first().toInt()), 0) != 0);
        estimate.cancel();
        QTRY_VERIFY(::kill(pid_t(started().last().toInt()), 0) != 0);
        QVERIFY(!estimate.isRunning());
        // Lets the event loop run a little longer, so that a late answer would be caught by the
        // count below.
        QTest::qWait(100);
        QCOMPARE(answered.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestConverterEstimate)
#include "tst_converter_estimate.moc"
