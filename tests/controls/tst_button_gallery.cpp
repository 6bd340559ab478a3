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
    QTemporaryDir m_dir;
    QString m_program;

    // Runs the gallery; returns its exit status and fills output with
    // everything it printed.
    int run(const QStringList &arguments, QString *output = nullptr) {
        const ProgramRun done =
            runProgram(m_program, arguments, ProgramOptions().timeout(30000).merged());
        if (output)
            *output = QString::fromUtf8(done.out);
        return done.exitCode;
    }

    QImage render(const QStringList &arguments) {
        const QString out = m_dir.filePath(u"button.png"_s);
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
};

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
    QCOMPARE(image.pixel(0, 0), edge);
    QCOMPARE(image.pixel(88, 32), edge);
    QCOMPARE(image.pixel(1, 1), inside);
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 89; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
    }
}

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
    QCOMPARE(focused.pixel(3, 3), 0xFF3F3F3Fu);
    const QImage coloured =
        render({u"--type"_s, u"9"_s, u"--scheme"_s, u"2"_s, u"--look"_s, u"hover"_s,
                u"--back-color"_s, u"0x00FF0000"_s, u"--back-over"_s, u"0x0000FF00"_s, u"--width"_s,
                u"40"_s, u"--height"_s, u"20"_s});
    // Scheme 2 hovered: BackOver is the face; its accent is 128 darker.
    QCOMPARE(coloured.pixel(0, 0), qRgb(0, 127, 0));
    QCOMPARE(coloured.pixel(5, 5), qRgb(0, 255, 0));
    const QImage system = render({u"--width"_s, u"40"_s, u"--height"_s, u"20"_s});
    QCOMPARE(system.pixel(5, 5), qRgb(212, 208, 200)); // the fixed palette's button face
}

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
}

void ButtonGalleryTest::badArgumentsAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QString output;
    QCOMPARE(run(arguments, &output), 2);
    QVERIFY2(output.contains(message), qPrintable(output));
}

void ButtonGalleryTest::helpShowsThePalette() {
    QString output;
    QCOMPARE(run({u"--help"_s}, &output), 0);
    QVERIFY(output.contains(u"COLOR_BTNFACE"_s));
    QVERIFY(output.contains(u"0xc8d0d4"_s));
}

void ButtonGalleryTest::sheet() {
    const QImage image = render({u"--sheet"_s});
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 6 * 89);
    QVERIFY(image.height() > 14 * 33);
}

QTEST_MAIN(ButtonGalleryTest)
#include "tst_button_gallery.moc"
