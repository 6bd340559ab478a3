// The converter's own notices, picked out of its output fed as raw chunks.
#include "ConverterNotices.h"
#include "StrictWarnings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Feeds the output in two pieces and joins what each call returns, in order. A split of 0 or of
// the full size makes one of the pieces empty, which must do no harm.
QStringList feedAll(ConverterNotices &notices, QByteArrayView output, qsizetype split) {
    QStringList found = notices.feed(output.first(split));
    found += notices.feed(output.sliced(split));
    return found;
}

} // namespace

// feed() returns just the notices completed by the chunk it is given, so the tests collect the
// results over all calls before comparing.
class TestConverterNotices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void notices_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("expected");
        const QString substitution =
            u"This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead"_s;
        QTest::addRow("nothing") << QByteArray() << QStringList();
        QTest::addRow("FFmpeg's lines only")
            << "Input #0, avi\nframe=1 time=00:00:01.00\rsize=1kB\n"_ba << QStringList();
        QTest::addRow("one notice") << "avformat.dll: " + substitution.toUtf8() + "\n"
                                    << QStringList{substitution};
        // A carriage return alone ends a line too, so the second notice starts right after
        // FFmpeg's progress line. Its own CR LF ending must not leave a stray character in the
        // text.
        QTest::addRow("among FFmpeg's lines")
            << "Input #0\navformat.dll: first\nframe=1 time=00:00:01.00\ravformat.dll: second\r\n"
               "Output #0\n"_ba
            << QStringList{u"first"_s, u"second"_s};
        QTest::addRow("among the converter's lines for programs")
            << "#trellin:duration 2.000\navformat.dll: first\n#trellin:position 1.000\n"_ba
            << QStringList{u"first"_s};
        QTest::addRow("the name inside a line")
            << "not avformat.dll: a notice\n"_ba << QStringList();
        // The first line has nothing after the name, and the second lacks the blank after the
        // colon; neither is a notice.
        QTest::addRow("the name alone") << "avformat.dll: \navformat.dll:x\n"_ba << QStringList();
        QTest::addRow("unterminated") << "avformat.dll: still writing"_ba << QStringList();
        // The two bytes of the umlaut arrive apart in some splits, so the text can be decoded only
        // once the line is whole.
        QTest::addRow("utf-8") << "avformat.dll: Datei \xc3\xa4rger\n"_ba
                               << QStringList{u"Datei \u00e4rger"_s};
        // The limit covers the whole line, and "avformat.dll: " takes 14 characters of it; the
        // rest is left for the notice.
        QTest::addRow("overlong line is cut")
            << "avformat.dll: " + QByteArray(10000, 'y') + "\n"
            << QStringList{QString(ConverterNotices::MaxLineLength - 14, u'y')};
    }

    // The same answer whole, split at every byte, and byte by byte.
    void notices() {
        QFETCH(QByteArray, output);
        QFETCH(QStringList, expected);
        ConverterNotices whole(u"avformat.dll"_s);
        QCOMPARE(whole.feed(output), expected);
        for (qsizetype split = 0; split <= output.size(); ++split) {
            // A fresh object for each split keeps a part line from reaching the next round.
            ConverterNotices notices(u"avformat.dll"_s);
            const QStringList found = feedAll(notices, output, split);
            if (found != expected)
                QFAIL(qPrintable(u"split at %1 gives '%2'"_s.arg(split).arg(found.join(u'|'))));
        }
        ConverterNotices bytes(u"avformat.dll"_s);
        QStringList found;
        for (qsizetype i = 0; i < output.size(); ++i)
            found += bytes.feed(QByteArrayView(output).sliced(i, 1));
        QCOMPARE(found, expected);
    }

    // A new run does not finish the line of the last one.
    void resetForgetsThePartLine() {
        // Without the reset, the two pieces would join into the notice "cut short".
        ConverterNotices notices(u"avformat.dll"_s);
        QVERIFY(notices.feed("avformat.dll: cut"_ba).isEmpty());
        notices.reset();
        QVERIFY(notices.feed(" short\n"_ba).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConverterNotices)
#include "tst_converternotices.moc"
