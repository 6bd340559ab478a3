/*
 * Runs the button-gallery program as a separate process and checks single pixels of the image it
 * writes. initTestCase finds the program and saves a small picture into a temporary folder, so it
 * has to succeed before the other tests mean anything. Each data row of pictureOptions adds its
 * extra options to one common command line and names one pixel and its colour. run() starts the
 * program and loads its output, and a null image stands for a failed run.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// button-gallery renders buttons with pictures from image files, and its
// review sheet.
class GalleryPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase();
    void pictureOptions_data();
    void pictureOptions();
    void sheetHasPictureRows();

private:
    QImage run(const QStringList &arguments);

    QString m_gallery;
    QTemporaryDir m_dir;
    QString m_picture;
};

void GalleryPicturesTest::initTestCase() {
    m_gallery =
        QDir(qEnvironmentVariable("TRELLIN_BIN_DIR")).filePath(QStringLiteral("button-gallery"));
    QVERIFY2(QFileInfo::exists(m_gallery), qPrintable(m_gallery));
    QVERIFY(m_dir.isValid());
    // 4 x 4: magenta (the mask colour used below) except a dark red centre.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            picture.setPixel(x, y, qRgb(128, 0, 0));
    m_picture = m_dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(m_picture));
}

QImage GalleryPicturesTest::run(const QStringList &arguments) {
    const QString out = m_dir.filePath(QStringLiteral("out.png"));
    // The same output name serves each run, so the old file goes first; otherwise a run that wrote
    // nothing could be judged by the previous row's image.
    QFile::remove(out);
    const ProgramRun gallery =
        runProgram(m_gallery, arguments + QStringList{QStringLiteral("--out"), out},
                   ProgramOptions().timeout(60000));
    if (!gallery.succeeded()) {
        qWarning() << gallery.err;
        return {};
    }
    return QImage(out);
}

void GalleryPicturesTest::pictureOptions_data() {
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    // A 40 x 24 button without caption: the picture is centred at (18, 10).
    QTest::newRow("mask colour transparent") << QStringList{} << QPoint(18, 10) << 0xC0C0C0u;
    // (40 - 4) / 2 = 18 and (24 - 4) / 2 = 10 give the picture's top left corner, so its dark red
    // centre starts one pixel further in, at (19, 11).
    QTest::newRow("picture drawn") << QStringList{} << QPoint(19, 11) << 0x800000u;
    QTest::newRow("no mask colour")
        << QStringList{QStringLiteral("--no-mask-color")} << QPoint(18, 10) << 0xFF00FFu;
    // 0x26 is 38, about 0.299 of the red value 128. qGray() weighs red differently and would give
    // 44.
    QTest::newRow("greyscale") << QStringList{QStringLiteral("--greyscale")} << QPoint(19, 11)
                               << 0x262626u;
    // (21, 13) is the picture's last corner, a mask pixel diagonally next to the dark red pixel
    // (20, 12). The colour expected there therefore belongs to the effect and not to the picture.
    QTest::newRow("raised effect")
        << QStringList{QStringLiteral("--special-effect"), QStringLiteral("1")} << QPoint(21, 13)
        << 0x989898u;
    QTest::newRow("over picture when hovered")
        << QStringList{QStringLiteral("--look"), QStringLiteral("hover"),
                       QStringLiteral("--picture-over"), QStringLiteral("@blue")}
        << QPoint(18, 10) << 0x0000FFu;
}

void GalleryPicturesTest::pictureOptions() {
    QFETCH(QStringList, extra);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);
    // "@blue" is a placeholder in the data row; it is replaced by the path of a picture made here,
    // of the same 4 x 4 size, so that (18, 10) is its corner too.
    const int blueIndex = extra.indexOf(QStringLiteral("@blue"));
    if (blueIndex >= 0) {
        QImage blue(4, 4, QImage::Format_RGB32);
        blue.fill(qRgb(0, 0, 255));
        const QString file = m_dir.filePath(QStringLiteral("blue.png"));
        QVERIFY(blue.save(file));
        extra[blueIndex] = file;
    }
    const QImage image =
        run(QStringList{QStringLiteral("--type"), QStringLiteral("7"), QStringLiteral("--scheme"),
                        QStringLiteral("3"), QStringLiteral("--width"), QStringLiteral("40"),
                        QStringLiteral("--height"), QStringLiteral("24"),
                        QStringLiteral("--mask-color"), QStringLiteral("0xFF00FF"),
                        QStringLiteral("--picture"), m_picture} +
            extra);
    QVERIFY(!image.isNull());
    // The alpha byte is masked off, and comparing hex text makes a failure show readable colours.
    QCOMPARE(QString::number(image.pixel(at) & 0xFFFFFF, 16), QString::number(expected, 16));
}

void GalleryPicturesTest::sheetHasPictureRows() {
    const QImage sheet = run(QStringList{QStringLiteral("--sheet")});
    QVERIFY(!sheet.isNull());
    // Fourteen style rows and two picture rows below them: the last rows
    // hold the sample picture's blue disc.
    const QImage bottom = sheet.copy(0, sheet.height() - 80, sheet.width(), 80);
    int blue = 0;
    for (int y = 0; y < bottom.height(); ++y)
        for (int x = 0; x < bottom.width(); ++x) {
            const QRgb p = bottom.pixel(x, y);
            // Limits instead of one exact colour also count blues that are blended or shaded.
            blue += (qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 120) ? 1 : 0;
        }
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
}

QTEST_MAIN(GalleryPicturesTest)
#include "tst_gallery_pictures.moc"
