// Reading duration and position out of the converter's output, as raw chunks.
#include "ProgressParser.h"
#include "RealConverter.h"
#include "StrictWarnings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The input's length the converter told, read independently of the parser.
double referenceDuration(const QByteArray &output) {
    // Latin-1 turns each byte into one character, so no byte in the output can upset the match.
    // Without a match the result is 0, which the check in initTestCase() rejects.
    static const QRegularExpression duration(uR"((?:^|[\r\n])#trellin:duration (\d+\.\d+)\n)"_s);
    return duration.match(QString::fromLatin1(output)).captured(1).toDouble();
}

// Every position the converter told, read independently of the parser; a
// position past the length counts as the end.
QList<double> referencePositions(const QByteArray &output) {
    QList<double> positions;
    static const QRegularExpression position(uR"((?:^|[\r\n])#trellin:position (\d+\.\d+)\n)"_s);
    for (auto it = position.globalMatch(QString::fromLatin1(output)); it.hasNext();)
        positions.append(std::min(it.next().captured(1).toDouble(), referenceDuration(output)));
    return positions;
}

// Two parsers given the same output, one in a single piece and one a byte at
// a time as a pipe may deliver it: both must read it alike.
std::array<ProgressParser, 2> fedWholeAndByteByByte(const QByteArray &output) {
    // The first parser gets everything in one call and the second gets one call per byte, so a
    // caller that loops over both checks the buffering along with the reading.
    std::array<ProgressParser, 2> parsers;
    parsers[0].feed(output);
    for (qsizetype i = 0; i < output.size(); ++i)
        parsers[1].feed(QByteArrayView(output).sliced(i, 1));
    return parsers;
}

} // namespace

// Tests the parser on two kinds of input. One real conversion is recorded once, in initTestCase(),
// and replayed by the next three tests; the tables after them use short handwritten lines for the
// cases a good run does not produce.
class TestProgressParser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once before the tests and only read by them, so their order does not matter.
    QByteArray m_output; // the converter's output for a 3-second clip
    // Measured on the clip itself, so it can confirm the length that the converter reports.
    double m_clipSeconds = 0;

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // Qt Test calls this once, ahead of the tests, and skips them all if a check in here fails.
    // That keeps them from running on an empty recording.
    void initTestCase() {
        QVERIFY(RealConverter::available());
        const QString clip = RealConverter::makeClip(m_dir.path());
        QVERIFY(!clip.isEmpty());
        m_clipSeconds = RealConverter::durationOf(clip);
        QVERIFY(m_clipSeconds > 2.9);
        // At the pace of playback, FFmpeg reports every half second.
        const QString ffmpeg = RealConverter::pacedFfmpeg(m_dir.path());
        QVERIFY(!ffmpeg.isEmpty());
        // Starts at a value that means failure, so a run that sets no exit code cannot pass for a
        // success.
        int exitCode = -1;
        m_output = RealConverter::output({u"-i"_s, clip, u"-y"_s, m_dir.filePath(u"out.avi"_s)},
                                         ffmpeg, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(qAbs(referenceDuration(m_output) - m_clipSeconds) < 0.01, m_output.constData());
        // Three seconds at two reports a second give about six positions; asking for four leaves
        // room for timing. With fewer, the tests on order and splits would prove little.
        QVERIFY2(referencePositions(m_output).size() >= 4, m_output.constData());
    }

    void wholeOutput() {
        ProgressParser parser;
        QVERIFY(parser.feed(m_output));
        QCOMPARE(parser.durationSeconds(), referenceDuration(m_output));
        // Both sides read the same digits, so they can be compared exactly; only the comparison
        // with the measured length below needs a tolerance.
        QCOMPARE(parser.positionSeconds(), referencePositions(m_output).last());
        QVERIFY(qAbs(parser.positionSeconds() - m_clipSeconds) < 0.1);
    }

    // Byte by byte, every position is seen, in order.
    void byteByByte() {
        ProgressParser parser;
        QList<double> positions;
        for (qsizetype i = 0; i < m_output.size(); ++i) {
            // A call can also return true for the duration line, when the position is still -1, so
            // that case is left out. A position equal to the last one is not added again.
            if (parser.feed(QByteArrayView(m_output).sliced(i, 1)) &&
                parser.positionSeconds() >= 0 &&
                (positions.isEmpty() || positions.last() != parser.positionSeconds()))
                positions.append(parser.positionSeconds());
        }
        QList<double> expected = referencePositions(m_output);
        // unique() removes only neighbours that are equal, which matches how the loop above
        // collects its list.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        QCOMPARE(positions.size(), expected.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            QVERIFY(qAbs(positions[i] - expected[i]) < 1e-9);
        QCOMPARE(parser.durationSeconds(), referenceDuration(m_output));
    }

    // Split in two at every byte: the same result whatever the split.
    void splitAtEveryByte() {
        // The parser fed in one piece sets the standard; each split gets a parser of its own, so
        // nothing is left over from the round before.
        ProgressParser whole;
        whole.feed(m_output);
        const QByteArrayView output(m_output);
        for (qsizetype split = 0; split <= output.size(); ++split) {
            ProgressParser parser;
            parser.feed(output.first(split));
            parser.feed(output.sliced(split));
            if (parser.durationSeconds() != whole.durationSeconds() ||
                parser.positionSeconds() != whole.positionSeconds())
                QFAIL(qPrintable(u"split at %1 gives %2 / %3"_s.arg(split)
                                     .arg(parser.durationSeconds())
                                     .arg(parser.positionSeconds())));
        }
    }

    // In both columns -1 means unknown, which is also what a new parser reports.
    void malformed_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addRow("nothing") << QByteArray() << -1.0 << -1.0;
        QTest::addRow("no duration line") << "#trellin:position 1.500\n"_ba << -1.0 << 1.5;
        QTest::addRow("FFmpeg's own lines are not read")
            << "  Duration: 00:00:10.00, start: 0.000000\nframe=  10 fps=0.0 q=2.0 size=  1kB "
               "time=00:00:01.50 bitrate=1kbits/s speed=1x\r"_ba
            << -1.0 << -1.0;
        // The carriage return ends the statistics line, so the mark after it stands at the start
        // of a line and counts.
        QTest::addRow("after FFmpeg's statistics line")
            << "#trellin:duration 4.000\nframe= 1 time=00:00:03.00 speed=1x\r"
               "#trellin:position 1.000\n"_ba
            << 4.0 << 1.0;
        QTest::addRow("duration N/A") << "#trellin:duration N/A\n"_ba << -1.0 << -1.0;
        // A hexadecimal prefix, a sign and a point without digits after it are all refused,
        // although a lenient number reader might accept some of them.
        QTest::addRow("malformed duration, no other")
            << "#trellin:duration 0x2.00\n#trellin:duration -4.000\n#trellin:duration 4.\n"_ba
            << -1.0 << -1.0;
        // A malformed line does not use up the one duration that counts: 62.5 is still taken from
        // the line after it.
        QTest::addRow("malformed duration, then a good one")
            << "#trellin:duration 1:02.500\n#trellin:duration 62.500\n"_ba << 62.5 << -1.0;
        QTest::addRow("only the first duration counts")
            << "#trellin:duration 10.000\n#trellin:duration 20.000\n"_ba << 10.0 << -1.0;
        QTest::addRow("zero duration is unknown") << "#trellin:duration 0.000\n"_ba << -1.0 << -1.0;
        QTest::addRow("long inputs") << "#trellin:duration 360000.000\n"_ba << 360000.0 << -1.0;
        QTest::addRow("position N/A") << "#trellin:position N/A\n"_ba << -1.0 << -1.0;
        QTest::addRow("negative position") << "#trellin:position -0.020\n"_ba << -1.0 << -1.0;
        // An unreadable position leaves the last good one in place and does not reset it to
        // unknown.
        QTest::addRow("latest readable position wins")
            << "#trellin:position 1.000\n#trellin:position 2.000\n#trellin:position x\n"_ba << -1.0
            << 2.0;
        // The line could still go on, as 3.0005 for instance, so the position stays at 1 until a
        // line end comes.
        QTest::addRow("unfinished line is not read yet")
            << "#trellin:position 1.000\n#trellin:position 3.000"_ba << -1.0 << 1.0;
        QTest::addRow("only at the start of a line")
            << "frame=1 #trellin:position 5.000\n x#trellin:duration 9.000\n"_ba << -1.0 << -1.0;
        // The mark must be followed by the exact word in lower case, one blank and a number with
        // nothing behind it. Each of these lines breaks one part of that.
        QTest::addRow("other words after the mark")
            << "#trellin:positions 5.000\n#trellin:position5.000\n#trellin:position 5.0 s\n"
               "#trellin:Duration 5.000\n"_ba
            << -1.0 << -1.0;
        QTest::addRow("no fraction") << "#trellin:position 65\n"_ba << -1.0 << 65.0;
        QTest::addRow("crlf endings")
            << "#trellin:duration 4.000\r\n#trellin:position 1.000\r\n"_ba << 4.0 << 1.0;
        // The length is given because the data holds zero bytes; without it, the array would end
        // at the first of them.
        QTest::addRow("binary noise")
            << QByteArray("\0\xff\r\n\x01#trellin:position \0 1.00\r\xfe#trellin:\x80\n", 39)
            << -1.0 << -1.0;
        // However much of the long line is thrown away, the parser must find its end again and
        // read the next line.
        QTest::addRow("overlong line")
            << QByteArray(100000, 'x') + "\n#trellin:position 7.000\n"_ba << -1.0 << 7.0;
    }

    void malformed() {
        QFETCH(QByteArray, output);
        QFETCH(double, duration);
        QFETCH(double, position);
        // The array returned lives until the loop ends, so the references stay valid. The first
        // round checks the parser fed whole, the second the one fed by bytes.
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
        // All rows use a length of 10 seconds, so a position of the whole is easy to check: each
        // 10% of the work is one second.
        const QByteArray duration = "#trellin:duration 10.000\n"_ba;
        // Half of a pass that covers 0% to 30% is 15% of the work, and 15% of 10 seconds is 1.5.
        QTest::addRow("first pass, half way")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration + "#trellin:position 5.000\n"_ba
            << 1.5 << 1;
        // The second pass starts at 30% and covers 70%; half of that is 35%, which makes 65% or
        // 6.5 seconds.
        QTest::addRow("second pass, half way")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration +
                   "#trellin:position 10.000\nPass 2 of 2: 30% to 100% of the work\n"
                   "#trellin:position 5.000\n"_ba
            << 6.5 << 2;
        // The end of the first pass is 30% of the work. The new announcement changes the count but
        // not the position, which waits for the next position line.
        QTest::addRow("the end of a pass before the next one's announcement")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration +
                   "#trellin:position 10.000\nPass 2 of 2: 30% to 100% of the work\n"_ba
            << 3.0 << 2;
        // The position has to be converted with the part in force when its line is read.
        // Converting it after the whole chunk would use the second part and give 10.0 in place of
        // 3.0.
        QTest::addRow("two announcements in one read, after other lines")
            << duration + "Pass 1 of 2: 0% to 30% of the work\n#trellin:position 10.000\n"
                          "Pass 2 of 2: 30% to 100% of the work\n"_ba
            << 3.0 << 2;
        // 12 seconds is first cut to the length of 10 and then scaled to 30%; scaled without the
        // cut it would be 3.6, inside the next pass.
        QTest::addRow("a position past the length stays in its part")
            << "Pass 1 of 2: 0% to 30% of the work\n"_ba + duration +
                   "#trellin:position 12.000\n"_ba
            << 3.0 << 1;
        // The position may go back, here from 10.0 to 57% or 5.7. The count is of announcements
        // read, so it is 1 although the line says pass 3.
        QTest::addRow("a new try starts further back")
            << duration + "#trellin:position 10.000\nPass 3 of 3: 57% to 100% of the work\n"
                          "#trellin:position 0.000\n"_ba
            << 5.7 << 1;
        // The first range runs backwards, the second line lacks its total, and the third starts
        // with a blank. None counts, so the position is still read as one of the whole run.
        QTest::addRow("malformed announcements are passed over")
            << duration + "Pass 2 of 2: 80% to 30% of the work\nPass 2: 10% to 100% of the work\n"
                          " Pass 1 of 2: 0% to 50% of the work\n#trellin:position 5.000\n"_ba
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
        // The last line is left unfinished on purpose, so that reset() has a part line to drop
        // besides the two values.
        parser.feed("#trellin:duration 4.000\n#trellin:position 1.000\n#trellin:position 2"_ba);
        parser.reset();
        // If the part line had been kept, this would complete it to a position of 2 seconds.
        parser.feed(".000\n"_ba);
        QCOMPARE(parser.durationSeconds(), -1.0);
        QCOMPARE(parser.positionSeconds(), -1.0);
    }

    // The window and the terminal show none of these lines.
    void machineLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isMachine");
        QTest::addRow("duration") << "#trellin:duration 62.500"_ba << true;
        QTest::addRow("position") << "#trellin:position 12.340"_ba << true;
        // The mark alone decides, not the word after it, so a kind of line that the parser does
        // not read is still kept from people.
        QTest::addRow("a later kind") << "#trellin:speed 1.5"_ba << true;
        QTest::addRow("FFmpeg's line") << "frame=  10 time=00:00:01.50 speed=1x"_ba << false;
        QTest::addRow("a notice") << "avformat.dll: using mpeg4 instead"_ba << false;
        // As in reading, the mark counts only at the very start of the line.
        QTest::addRow("the mark inside") << "input #trellin:position 1.0"_ba << false;
    }

    void machineLines() {
        QFETCH(QByteArray, line);
        QFETCH(bool, isMachine);
        // The lines are passed without their line ends, and no parser object is needed, so a
        // caller can sort lines without following the progress.
        QCOMPARE(ProgressParser::isMachineLine(line), isMachine);
    }
};

QTEST_GUILESS_MAIN(TestProgressParser)
#include "tst_progressparser.moc"
