/*
 * Runs the button-gallery program and checks single pixels of the PNG it writes, along with its
 * exit status and printed text. render adds the output file to the arguments, calls run and loads
 * the picture; tests of messages call run directly. m_program is set in initTestCase and must be
 * there before either is used. Pixel positions and colours are exact, so a change in how a button
 * is drawn shows up here as a failed comparison.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ButtonGalleryTest : public QObject {
    Q_OBJECT

private:
    // Holds the one picture file that render writes again for each call.
    QTemporaryDir m_dir;
    QString m_program;

    // Runs the gallery; returns its exit status and fills output with
    // everything it printed.
    int run(const QStringList &arguments, QString *output = nullptr) {
        const ProgramRun done =
            runProgram(m_program, arguments, ProgramOptions().timeout(30000).merged());
        // Filled whatever the exit status, because the text matters most when the program refuses
        // or fails.
        if (output)
            *output = QString::fromUtf8(done.out);
        return done.exitCode;
    }

    // Returns a null image when the program wrote nothing readable; its size is 0 x 0, so the size
    // checks in the callers fail.
    QImage render(const QStringList &arguments) {
        const QString out = m_dir.filePath(u"button.png"_s);
        // Without this, a failed run would hand back the picture of the run before it.
        QFile::remove(out);
        QString output;
        if (run(arguments + QStringList{u"--out"_s, out}, &output) != 0)
            qWarning("%s", qPrintable(output));
        return QImage(out);
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_program = qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/button-gallery"_s;
        QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    }

    void looksOfStyle9_data();
    void looksOfStyle9();
    void cutPixelsAreTransparent_data();
    void cutPixelsAreTransparent();
    void focusAndColours();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void helpShowsThePalette();
    void sheet();
    void scaleDrawsAtTheRatio_data();
    void scaleDrawsAtTheRatio();
    void scaledSheet();
};

// Colours are alpha, red, green, blue. For "up" and "disabled" the edge equals the inside, so no
// border shows; hover, down and down-hover share one edge colour and differ only inside.
void ButtonGalleryTest::looksOfStyle9_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<QRgb>("edge");
    QTest::addColumn<QRgb>("inside");
    QTest::addRow("up") << u"up"_s << 0xFFC0C0C0u << 0xFFC0C0C0u;
    QTest::addRow("hover") << u"hover"_s << 0xFF000080u << 0xFFADADD1u;
    QTest::addRow("down") << u"down"_s << 0xFF000080u << 0xFFC0C0C0u;
    QTest::addRow("down-hover") << u"down-hover"_s << 0xFF000080u << 0xFF8080BFu;
    QTest::addRow("disabled") << u"disabled"_s << 0xFFC0C0C0u << 0xFFC0C0C0u;
}

void ButtonGalleryTest::looksOfStyle9() {
    QFETCH(QString, look);
    QFETCH(QRgb, edge);
    QFETCH(QRgb, inside);
    const QImage image =
        render({u"--type"_s, u"9"_s, u"--scheme"_s, u"3"_s, u"--look"_s, look, u"--width"_s,
                u"89"_s, u"--height"_s, u"33"_s, u"--caption"_s, u"Convert"_s});
    QCOMPARE(image.size(), QSize(89, 33));
    // The edge is sampled at two opposite corners, (0, 0) and (88, 32), the last pixel of an 89 x
    // 33 image; (1, 1) lies just within a border one pixel wide.
    QCOMPARE(image.pixel(0, 0), edge);
    QCOMPARE(image.pixel(88, 32), edge);
    QCOMPARE(image.pixel(1, 1), inside);
    // This style fills its rectangle, so not one pixel may be even partly transparent.
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 89; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
    }
}

// The points belong to a 60 x 21 button. The first two rows pin down where the cut ends on the top
// row: style 1 loses (0, 0) but keeps (1, 0), while style 3 still loses (1, 0) and keeps (2, 0).
// Style 5 is cut at the right, x = 59, and not at the left.
void ButtonGalleryTest::cutPixelsAreTransparent_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("cut");
    QTest::addColumn<QPoint>("kept");
    QTest::addRow("1 corner") << 1 << QPoint(0, 0) << QPoint(1, 0);
    QTest::addRow("3 rounded") << 3 << QPoint(1, 0) << QPoint(2, 0);
    QTest::addRow("5 top right") << 5 << QPoint(59, 0) << QPoint(0, 0);
    QTest::addRow("13 ellipse") << 13 << QPoint(2, 1) << QPoint(30, 10);
}

void ButtonGalleryTest::cutPixelsAreTransparent() {
    QFETCH(int, type);
    QFETCH(QPoint, cut);
    QFETCH(QPoint, kept);
    const QImage image = render({u"--type"_s, QString::number(type), u"--width"_s, u"60"_s,
                                 u"--height"_s, u"21"_s, u"--caption"_s, u"OK"_s});
    QCOMPARE(image.size(), QSize(60, 21));
    QCOMPARE(qAlpha(image.pixel(cut)), 0);
    QCOMPARE(qAlpha(image.pixel(kept)), 255);
}

void ButtonGalleryTest::focusAndColours() {
    const QImage focused =
        render({u"--type"_s, u"9"_s, u"--scheme"_s, u"3"_s, u"--focus"_s, u"--width"_s, u"89"_s,
                u"--height"_s, u"33"_s, u"--caption"_s, u"Go"_s});
    // The focus mark at (3, 3) is the face colour inverted: 255 - 192 = 63, that is 3F in each
    // channel.
    QCOMPARE(focused.pixel(3, 3), 0xFF3F3F3Fu);
    // Two different colours are passed so that the green face proves that the hover colour was
    // taken and not the ordinary one.
    const QImage coloured =
        render({u"--type"_s, u"9"_s, u"--scheme"_s, u"2"_s, u"--look"_s, u"hover"_s,
                u"--back-color"_s, u"0x00FF0000"_s, u"--back-over"_s, u"0x0000FF00"_s, u"--width"_s,
                u"40"_s, u"--height"_s, u"20"_s});
    // Scheme 2 hovered: BackOver is the face; its accent is 128 darker.
    QCOMPARE(coloured.pixel(0, 0), qRgb(0, 127, 0));
    // Green 255 less 128 gives the 127 checked at the edge, while red and blue, already 0, stay
    // there.
    QCOMPARE(coloured.pixel(5, 5), qRgb(0, 255, 0));
    // Neither style nor scheme is given, so this checks the program's defaults.
    const QImage system = render({u"--width"_s, u"40"_s, u"--height"_s, u"20"_s});
    QCOMPARE(system.pixel(5, 5), qRgb(212, 208, 200)); // the fixed palette's button face
}

// The rows after the first do name an output file, so the refusal must come from the bad value and
// not from a missing --out.
void ButtonGalleryTest::badArgumentsAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addRow("no output") << QStringList{u"--type"_s, u"9"_s} << u"--out"_s;
    QTest::addRow("type 15") << QStringList{u"--type"_s, u"15"_s, u"--out"_s, u"x.png"_s}
                             << u"--type"_s;
    QTest::addRow("unknown look") << QStringList{u"--look"_s, u"pressed"_s, u"--out"_s, u"x.png"_s}
                                  << u"--look"_s;
    QTest::addRow("bad colour") << QStringList{u"--back-color"_s, u"red"_s, u"--out"_s, u"x.png"_s}
                                << u"--back-color"_s;
    QTest::addRow("zero width") << QStringList{u"--width"_s, u"0"_s, u"--out"_s, u"x.png"_s}
                                << u"--width"_s;
    QTest::addRow("scale 0") << QStringList{u"--scale"_s, u"0"_s, u"--out"_s, u"x.png"_s}
                             << u"--scale"_s;
    QTest::addRow("scale word") << QStringList{u"--scale"_s, u"big"_s, u"--out"_s, u"x.png"_s}
                                << u"--scale"_s;
}

void ButtonGalleryTest::badArgumentsAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QString output;
    // Status 2 alone would not tell which argument was refused, so the message must also name the
    // option.
    QCOMPARE(run(arguments, &output), 2);
    QVERIFY2(output.contains(message), qPrintable(output));
}

void ButtonGalleryTest::helpShowsThePalette() {
    QString output;
    QCOMPARE(run({u"--help"_s}, &output), 0);
    QVERIFY(output.contains(u"COLOR_BTNFACE"_s));
    // The value is written blue, green, red: c8, d0, d4 is 200, 208, 212, the same face colour
    // that focusAndColours reads as red 212, green 208, blue 200.
    QVERIFY(output.contains(u"0xc8d0d4"_s));
}

void ButtonGalleryTest::sheet() {
    const QImage image = render({u"--sheet"_s});
    QVERIFY(!image.isNull());
    // Lower bounds only: more than six buttons of 89 across, 534 pixels, and more than fourteen of
    // 33 down, 462. The exact margins are left free.
    QVERIFY(image.width() > 6 * 89);
    QVERIFY(image.height() > 14 * 33);
}

// Each row must begin with --type and its number, because the test reads the second argument to
// recognise the ellipse.
void ButtonGalleryTest::scaleDrawsAtTheRatio_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("9 hover") << QStringList{u"--type"_s, u"9"_s, u"--look"_s, u"hover"_s};
    QTest::addRow("3 focus") << QStringList{u"--type"_s, u"3"_s, u"--focus"_s};
    QTest::addRow("1 down") << QStringList{u"--type"_s, u"1"_s, u"--look"_s, u"down"_s};
    QTest::addRow("13 up") << QStringList{u"--type"_s, u"13"_s};
}

void ButtonGalleryTest::scaleDrawsAtTheRatio() {
    // Without a caption every pixel of the small image is a block of 2 x 2
    // in the large one, the pixels cut away by the shape included; the
    // ellipse alone is followed at the finer resolution.
    QFETCH(QStringList, arguments);
    // Appended at the end, which leaves the style number at index 1.
    arguments << u"--scheme"_s << u"3"_s << u"--width"_s << u"60"_s << u"--height"_s << u"21"_s;
    const QImage small = render(arguments);
    const QImage large = render(arguments + QStringList{u"--scale"_s, u"2"_s});
    QCOMPARE(small.size(), QSize(60, 21));
    QCOMPARE(large.size(), QSize(120, 42));
    const bool ellipse = arguments.at(1) == u"13"_s;
    // Pixels of the ellipse with a neighbour outside it lie on its edge.
    auto onEllipseEdge = [&](int x, int y) {
        // The offsets include 0, 0, so a transparent pixel counts as edge itself, as does one on
        // the border of the image. For the ellipse only pixels well inside are therefore compared.
        // The bounds are tested first, so pixel is not called outside the image.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!small.rect().contains(x + dx, y + dy) ||
                    qAlpha(small.pixel(x + dx, y + dy)) == 0)
                    return true;
        return false;
    };
    // Counts the differences and compares once at the end, so a failure reports how many pixels
    // are off.
    int wrong = 0;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (ellipse && onEllipseEdge(x, y))
                continue;
            // d runs through the four pixels of a block: d % 2 is the column and d / 2 the row.
            // Pixel (5, 3) is compared with (10, 6), (11, 6), (10, 7) and (11, 7).
            for (int d = 0; d < 4; ++d)
                wrong += large.pixel(2 * x + d % 2, 2 * y + d / 2) != small.pixel(x, y) ? 1 : 0;
        }
    }
    QCOMPARE(wrong, 0);
    // The edge was skipped above, so the large ellipse is checked at chosen points: a corner is
    // clear, the middle is solid, and both tips reach the sides. With 42 rows the middle falls
    // between rows 20 and 21, and one tip is read in each.
    if (ellipse) {
        QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(large.pixel(60, 20)), 255);
        QCOMPARE(qAlpha(large.pixel(0, 20)), 255); // the left tip, at the middle row
        QCOMPARE(qAlpha(large.pixel(119, 21)), 255);
    }
}

void ButtonGalleryTest::scaledSheet() {
    const QImage small = render({u"--sheet"_s});
    const QImage large = render({u"--sheet"_s, u"--scale"_s, u"2"_s});
    // Compares sizes only: margins and spacing must double together with the buttons, or the
    // totals would not match.
    QCOMPARE(large.size(), small.size() * 2);
}

QTEST_MAIN(ButtonGalleryTest)
#include "tst_button_gallery.moc"
