// The window on a screen with two device pixels per point: its pictures and
// its icon come from their twice-as-large versions, not stretched.

#include "SettingsFile.h"
#include "StrictWarnings.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace {

QImage asRgb(const QImage &image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class WindowHiDpiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        failOnUnexpectedWarnings();
        clearOptions();
    }

    void screenHasTwoPixelsPerPoint() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void picturesComeFromTheirLargeVersions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("largeVersion");
        QTest::addColumn<QSize>("size");
        QTest::addRow("banner") << "Image1"
                                << ":/trellin/banner@2x.jpg" << QSize(448, 94);
        QTest::addRow("small picture") << "Image2"
                                       << ":/trellin/convert-picture@2x.jpg" << QSize(53, 43);
    }

    void picturesComeFromTheirLargeVersions() {
        QFETCH(QString, control);
        QFETCH(QString, largeVersion);
        QFETCH(QSize, size);
        WindowFixture window;
        window.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
        auto *picture = window.control<QLabel>(control);
        QCOMPARE(picture->size(), size); // the layout is unchanged, in points
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), size * 2);
        // The very pixels of the large version, not the small one stretched.
        QCOMPARE(asRgb(shown.toImage()), asRgb(QImage(largeVersion)));
    }

    void windowIconHasItsLargeVersion() {
        WindowFixture window;
        const QPixmap icon = window.form->windowIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        // A pixmap keeps its alpha premultiplied; compare in that form.
        QCOMPARE(icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 QImage(QStringLiteral(":/trellin/trellin-media-converter@2x.png"))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

// The scale factor has to be set before the application starts.
int main(int argc, char *argv[]) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    WindowHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowHiDpi.moc"
