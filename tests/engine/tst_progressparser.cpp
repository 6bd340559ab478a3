// Reading duration and position out of FFmpeg's output, as raw chunks.
#include "FfmpegCapture.h"
#include "ProgressParser.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Every position FFmpeg reported, read independently of the parser.
QList<double> referencePositions(const QByteArray &output) {
    QList<double> positions;
    static const QRegularExpression time(uR"((?:^|\s)time=(\d+):(\d\d):(\d\d(?:\.\d+)?))"_s);
    for (auto it = time.globalMatch(QString::fromUtf8(output)); it.hasNext();) {
        const auto match = it.next();
        positions.append(match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 +
                         match.captured(3).toDouble());
    }
    return positions;
}

// Two parsers given the same output, one in a single piece and one a byte at
// a time as a pipe may deliver it: both must read it alike.
std::array<ProgressParser, 2> fedWholeAndByteByByte(const QByteArray &output) {
    std::array<ProgressParser, 2> parsers;
    parsers[0].feed(output);
    for (qsizetype i = 0; i < output.size(); ++i)
        parsers[1].feed(QByteArrayView(output).sliced(i, 1));
    return parsers;
}

} // namespace

class TestProgressParser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_output; // FFmpeg's output for a 2-second clip

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(FfmpegCapture::available());
        const QString clip = m_dir.filePath(u"clip.avi"_s);
        TestClipSpec spec;
        spec.seconds = 2;
        spec.channels = 1;
        QVERIFY(makeTestClip(clip, spec));
        int exitCode = -1;
        // Real time pace and frequent statistics give a run of \r lines.
        m_output = FfmpegCapture::run({u"-nostdin"_s, u"-re"_s, u"-i"_s, clip, u"-stats_period"_s,
                                       u"0.1"_s, u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"pcm_s16le"_s,
                                       u"-y"_s, m_dir.filePath(u"out.avi"_s)},
                                      &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY(m_output.contains("Duration: 00:00:02.00"));
        QVERIFY(m_output.count('\r') >= 5);
    }

    void wholeOutput() {
        ProgressParser parser;
        QVERIFY(parser.feed(m_output));
        QCOMPARE(parser.durationSeconds(), 2.0);
        QVERIFY(qAbs(parser.positionSeconds() - referencePositions(m_output).last()) < 1e-9);
        QVERIFY(qAbs(parser.positionSeconds() - 2.0) < 0.1);
    }

    // Byte by byte, every position is seen, in order.
    void byteByByte() {
        ProgressParser parser;
        QList<double> positions;
        for (qsizetype i = 0; i < m_output.size(); ++i) {
            if (parser.feed(QByteArrayView(m_output).sliced(i, 1)) &&
                parser.positionSeconds() >= 0 &&
                (positions.isEmpty() || positions.last() != parser.positionSeconds()))
                positions.append(parser.positionSeconds());
        }
        QList<double> expected = referencePositions(m_output);
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        QCOMPARE(positions.size(), expected.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            QVERIFY(qAbs(positions[i] - expected[i]) < 1e-9);
        QCOMPARE(parser.durationSeconds(), 2.0);
    }

    // Split in two at every byte: the same result whatever the split.
    void splitAtEveryByte() {
        const double lastPosition = referencePositions(m_output).last();
        const QByteArrayView output(m_output);
        for (qsizetype split = 0; split <= output.size(); ++split) {
            ProgressParser parser;
            parser.feed(output.first(split));
            parser.feed(output.sliced(split));
            if (parser.durationSeconds() != 2.0 || parser.positionSeconds() != lastPosition)
                QFAIL(qPrintable(u"split at %1 gives %2 / %3"_s.arg(split)
                                     .arg(parser.durationSeconds())
                                     .arg(parser.positionSeconds())));
        }
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addRow("nothing") << QByteArray() << -1.0 << -1.0;
        QTest::addRow("no duration line")
            << "frame=  10 fps=0.0 q=2.0 size=  1kB time=00:00:01.50 bitrate=1kbits/s\r"_ba << -1.0
            << 1.5;
        QTest::addRow("duration N/A")
            << "  Duration: N/A, bitrate: N/A\nframe= 1 time=00:00:00.04 bitrate=N/A\r"_ba << -1.0
            << 0.04;
        QTest::addRow("malformed duration, no other")
            << "  Duration: 00:0x:02.00, start: 0.0\n"_ba << -1.0 << -1.0;
        QTest::addRow("malformed duration, then a good one")
            << "  Duration: 0:61:02.00\n  Duration: 00:01:02.50, start\n"_ba << 62.5 << -1.0;
        QTest::addRow("only the first duration counts")
            << "  Duration: 00:00:10.00, start\nOutput #0\n  Duration: 00:00:20.00,\n"_ba << 10.0
            << -1.0;
        QTest::addRow("zero duration is unknown")
            << "  Duration: 00:00:00.00, start\n"_ba << -1.0 << -1.0;
        QTest::addRow("hours beyond two digits")
            << "  Duration: 100:00:00.00, start\n"_ba << 360000.0 << -1.0;
        QTest::addRow("position N/A")
            << "frame= 1 size=N/A time=N/A bitrate=N/A\r"_ba << -1.0 << -1.0;
        QTest::addRow("negative position")
            << "frame= 0 size= 0kB time=-00:00:00.02 bitrate=N/A\r"_ba << -1.0 << -1.0;
        QTest::addRow("latest readable position wins")
            << "time=00:00:01.00 \rtime=00:00:02.00 \rtime=N/A \r"_ba << -1.0 << 2.0;
        QTest::addRow("unfinished line is not read yet")
            << "time=00:00:01.00 \rframe= 2 time=00:00:03.00"_ba << -1.0 << 1.0;
        QTest::addRow("other key ending in time")
            << "lifetime=00:00:09.00\nout_time=00:00:08.00\n"_ba << -1.0 << -1.0;
        QTest::addRow("no fraction") << "frame= 1 time=00:01:05 bitrate=1\n"_ba << -1.0 << 65.0;
        QTest::addRow("crlf endings")
            << "  Duration: 00:00:04.00, start\r\nframe= 1 time=00:00:01.00 x\r\n"_ba << 4.0 << 1.0;
        QTest::addRow("binary noise")
            << QByteArray("\0\xff\r\n\x01time=\0:00:01.00\r\xfe Duration: \x80\n", 34) << -1.0
            << -1.0;
        QTest::addRow("overlong line")
            << QByteArray(100000, 'x') + "\nframe= 1 time=00:00:07.00 x\r"_ba << -1.0 << 7.0;
    }

    void malformed() {
        QFETCH(QByteArray, output);
        QFETCH(double, duration);
        QFETCH(double, position);
        for (const ProgressParser &parser : fedWholeAndByteByByte(output)) {
            QCOMPARE(parser.durationSeconds(), duration);
            QCOMPARE(parser.positionSeconds(), position);
        }
    }

    // A run that says its part of the work: its positions are read as
    // positions of the whole, and what came before the announcement stays
    // the earlier run's.
    void passes_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("passes");
        const QByteArray duration = "  Duration: 00:00:10.00, start\n"_ba;
        QTest::addRow("first pass, half way")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration + "time=00:00:05.00 \r"_ba
            << 1.5 << 1;
        QTest::addRow("second pass, half way")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration +
                   "time=00:00:10.00 \rPass 2 of 2: 30% to 100% of the work\n"
                   "  Duration: 00:00:10.00, start\ntime=00:00:05.00 \r"_ba
            << 6.5 << 2;
        QTest::addRow("the end of a pass before the next one's announcement")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration +
                   "time=00:00:10.00 \rPass 2 of 2: 30% to 100% of the work\n"_ba
            << 3.0 << 2;
        QTest::addRow("two announcements in one read, after other lines")
            << duration + "Pass 1 of 2: 0% to 30% of the work\ntime=00:00:10.00 \r"
                          "Pass 2 of 2: 30% to 100% of the work\n"_ba
            << 3.0 << 2;
        QTest::addRow("a position past the length stays in its part")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration + "time=00:00:12.00 \r"_ba
            << 3.0 << 1;
        QTest::addRow("a new try starts further back")
            << duration + "time=00:00:10.00 \rPass 3 of 3: 57% to 100% of the work\n"
                          "time=00:00:00.00 \r"_ba
            << 5.7 << 1;
        QTest::addRow("malformed announcements are passed over")
            << duration + "Pass 2 of 2: 80% to 30% of the work\nPass 2: 10% to 100% of the work\n"
                          " Pass 1 of 2: 0% to 50% of the work\ntime=00:00:05.00 \r"_ba
            << 5.0 << 0;
    }

    void passes() {
        QFETCH(QByteArray, output);
        QFETCH(double, position);
        QFETCH(int, passes);
        for (const ProgressParser &parser : fedWholeAndByteByByte(output)) {
            QCOMPARE(parser.positionSeconds(), position);
            QCOMPARE(parser.passes(), passes);
        }
    }

    void reset() {
        ProgressParser parser;
        parser.feed("  Duration: 00:00:04.00,\ntime=00:00:01.00\rtime=00:00:0"_ba);
        parser.reset();
        parser.feed("2.00\r"_ba);
        QCOMPARE(parser.durationSeconds(), -1.0);
        QCOMPARE(parser.positionSeconds(), -1.0);
    }
};

QTEST_GUILESS_MAIN(TestProgressParser)
#include "tst_progressparser.moc"
