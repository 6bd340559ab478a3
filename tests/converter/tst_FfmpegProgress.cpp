// FFmpeg's report for programs (-progress) as FFmpeg 5.1 and 7 write it,
// fed as raw chunks.
#include "StrictWarnings.h"
#include "run/FfmpegProgress.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The same number goes into out_time_us and out_time_ms, since FFmpeg writes microseconds under
// both names. Rows that must tell the two apart spell out their own lines.
QByteArray block(const QByteArray &time, const QByteArray &end = "continue") {
    return "frame=10\nfps=25.00\nstream_0_0_q=2.0\nbitrate=N/A\ntotal_size=N/A\nout_time_us=" +
           time + "\nout_time_ms=" + time +
           "\nout_time=N/A\ndup_frames=0\ndrop_frames=0\n"
           "speed=1x\nprogress=" +
           end + '\n';
}

} // namespace

class tst_FfmpegProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // A block counts once its progress= line is complete, and -1.0 seconds stands for no position
    // known.
    void report_data() {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<qint64>("blocks");
        QTest::addColumn<double>("seconds");

        QTest::addRow("nothing") << QByteArray() << qint64(0) << -1.0;
        // The later position wins: 1200000 µs is 1.2 s, and the first block's 0.04 s is gone.
        QTest::addRow("blocks up to the end")
            << block("40000") + block("1200000", "end") << qint64(2) << 1.2;
        QTest::addRow("nothing written yet") << block("N/A") << qint64(1) << -1.0;
        QTest::addRow("a position that is gone stays")
            << block("1000000") + block("N/A") << qint64(2) << 1.0;
        QTest::addRow("the time's other forms are passed over")
            << "out_time=00:01:02.500000\nout_time_ms=2500000\nprogress=end\n"_ba << qint64(1)
            << -1.0;
        // The other two forms say 9 s and 8 s and come first, yet the answer must be the 1 s of
        // out_time_us.
        QTest::addRow("microseconds alone count")
            << "out_time_ms=9000000\nout_time=00:00:08.000000\nout_time_us=1000000\n"
               "progress=continue\n"_ba
            << qint64(1) << 1.0;
        // A negative time is not taken as a position, so the answer stays at -1.0 and does not
        // become -0.02322.
        QTest::addRow("a stream that starts before zero")
            << "out_time_us=-23220\nout_time_ms=-23220\nout_time=-00:00:00.023220\n"
               "progress=continue\n"_ba
            << qint64(1) << -1.0;
        QTest::addRow("each block on its own")
            << "out_time_us=5000000\nprogress=continue\nout_time_us=6000000\n"
               "progress=continue\n"_ba
            << qint64(2) << 6.0;
        QTest::addRow("unfinished block") << "out_time_us=1000000\n"_ba << qint64(0) << -1.0;
        QTest::addRow("unfinished line")
            << "out_time_us=1000000\nprogress=cont"_ba << qint64(0) << -1.0;
        QTest::addRow("crlf endings")
            << "out_time_us=1000000\r\nprogress=continue\r\n"_ba << qint64(1) << 1.0;
        // "12abc" must not be read as 12. The block still counts, because its progress line is
        // whole.
        QTest::addRow("unreadable values")
            << "out_time_us=12abc\nout_time=1:2:3\nout_time_ms=\nprogress=continue\n"_ba
            << qint64(1) << -1.0;
        // The 2000 digits give no position, but reading picks up again at the next newline, so
        // both progress lines count and the last time gives 3.0.
        QTest::addRow("overlong lines are passed over")
            << "out_time_us=" + QByteArray(2000, '1') + "\nprogress=continue\n" +
                   QByteArray(5000, 'x') + "\nout_time_us=3000000\nprogress=continue\n"
            << qint64(2) << 3.0;
    }

    // The same reading whole, split at every byte, and byte by byte.
    void report() {
        QFETCH(QByteArray, report);
        QFETCH(qint64, blocks);
        QFETCH(double, seconds);
        FfmpegProgress whole;
        QCOMPARE(whole.feed(report), int(blocks));
        QCOMPARE(whole.blocks(), blocks);
        QCOMPARE(whole.seconds(), seconds);
        // The splits at 0 and at the full size hand over an empty piece, which must change
        // nothing. An empty report still goes through once.
        for (qsizetype split = 0; split <= report.size(); ++split) {
            FfmpegProgress progress;
            const int completed = progress.feed(QByteArrayView(report).first(split)) +
                                  progress.feed(QByteArrayView(report).sliced(split));
            // The message names the split, which a plain QCOMPARE would not show.
            if (completed != blocks || progress.seconds() != seconds)
                QFAIL(
                    qPrintable(u"split at %1 gives %2 blocks, %3 s"_s.arg(split).arg(completed).arg(
                        progress.seconds())));
        }
        FfmpegProgress bytes;
        for (qsizetype i = 0; i < report.size(); ++i)
            bytes.feed(QByteArrayView(report).sliced(i, 1));
        QCOMPARE(bytes.blocks(), blocks);
        QCOMPARE(bytes.seconds(), seconds);
    }

    // A line for the caller when the position has moved, and only then.
    void positionLines() {
        FfmpegProgress progress;
        QCOMPARE(progress.takePositionLine(), QByteArray());
        progress.feed(block("N/A"));
        QCOMPARE(progress.takePositionLine(), QByteArray());
        progress.feed(block("12340000"));
        QCOMPARE(progress.takePositionLine(), "#trellin:position 12.340\n"_ba);
        // Taking the line uses it up until the position moves again.
        QCOMPARE(progress.takePositionLine(), QByteArray());
        // The same position again, followed by one that is gone, is no movement.
        progress.feed(QByteArray(block("12340000") + block("N/A")));
        QCOMPARE(progress.takePositionLine(), QByteArray());
        // 13000001 µs is cut to three decimals, giving 13.000.
        progress.feed(block("13000001"));
        QCOMPARE(progress.takePositionLine(), "#trellin:position 13.000\n"_ba);
        // 3600000000 does not fit a signed 32-bit integer, and an hour is still written in plain
        // seconds.
        progress.feed(block("3600000000", "end"));
        QCOMPARE(progress.takePositionLine(), "#trellin:position 3600.000\n"_ba);
    }
};

QTEST_GUILESS_MAIN(tst_FfmpegProgress)
#include "tst_FfmpegProgress.moc"
