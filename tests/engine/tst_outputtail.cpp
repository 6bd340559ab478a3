// The last non-empty line for people of a converter's output, fed as raw chunks.
#include "OutputTail.h"
#include "StrictWarnings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Unlike the notices, the tail is asked once, after all chunks are in, so it has to carry both the
// last good line and the unfinished one from chunk to chunk.
class TestOutputTail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void lastLine_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("expected");
        QTest::addRow("nothing") << QByteArray() << QString();
        // Lines of blanks and tabs count as empty, whichever line ending follows them.
        QTest::addRow("only blanks") << " \n\r\n \t \r"_ba << QString();
        QTest::addRow("plain lines") << "first\nsecond\n"_ba << u"second"_s;
        QTest::addRow("trailing blank lines")
            << "first\nError opening\n\n  \r\n"_ba << u"Error opening"_s;
        // The progress line ends in a bare carriage return; if that did not end the line, the
        // error would be glued to it.
        QTest::addRow("progress line then error")
            << "frame= 1 time=00:00:01.00\rConversion error\r\n"_ba << u"Conversion error"_s;
        // A program that stops in mid-line still leaves its last words, so the missing line end
        // does not matter.
        QTest::addRow("unterminated last line") << "one\ntwo"_ba << u"two"_s;
        // The converter's lines for programs are never its last words.
        QTest::addRow("lines for programs after the last words")
            << "Error opening\n#trellin:position 1.000\nframe=1\r#trellin:position 2.000\n"_ba
            << u"frame=1"_s;
        QTest::addRow("only lines for programs after the cause")
            << "Invalid data\n#trellin:duration 2.000\n#trellin:position 2.000\n"_ba
            << u"Invalid data"_s;
        // The mark must be recognised in the unfinished line too, or this fragment would hide the
        // cause of the failure.
        QTest::addRow("an unterminated line for programs")
            << "Invalid data\n#trellin:position 2.0"_ba << u"Invalid data"_s;
        QTest::addRow("only lines for programs")
            << "#trellin:duration 2.000\n#trellin:position 2.000\n"_ba << QString();
        QTest::addRow("trimmed") << "  \t spaced out \r\n"_ba << u"spaced out"_s;
        QTest::addRow("utf-8") << "Datei \xc3\xa4rger\n"_ba << u"Datei \u00e4rger"_s;
        // Only the first MaxLineLength characters of a line are kept, so one endless line cannot
        // grow the buffer without bound.
        QTest::addRow("overlong line is cut")
            << QByteArray(10000, 'y') + "\n"_ba << QString(OutputTail::MaxLineLength, u'y');
    }

    // The same answer whole, split at every byte, and byte by byte.
    void lastLine() {
        QFETCH(QByteArray, output);
        QFETCH(QString, expected);
        OutputTail whole;
        whole.feed(output);
        QCOMPARE(whole.lastLine(), expected);
        const QByteArrayView view(output);
        // Runs up to and including the full size, so an empty first piece and an empty second
        // piece are both tried.
        for (qsizetype split = 0; split <= view.size(); ++split) {
            OutputTail tail;
            tail.feed(view.first(split));
            tail.feed(view.sliced(split));
            if (tail.lastLine() != expected)
                QFAIL(qPrintable(u"split at %1 gives '%2'"_s.arg(split).arg(tail.lastLine())));
        }
        // One byte at a time is the hardest case: each line ending, mark and UTF-8 character is
        // cut apart.
        OutputTail bytes;
        for (qsizetype i = 0; i < view.size(); ++i)
            bytes.feed(view.sliced(i, 1));
        QCOMPARE(bytes.lastLine(), expected);
    }
};

QTEST_GUILESS_MAIN(TestOutputTail)
#include "tst_outputtail.moc"
