/*
 * Checks which folder converted files go to by default and which values a custom format starts
 * with. The environment is redirected once, before the first test, so the videos folder used as a
 * fallback lies in a temporary home. Each folder test then builds its own application directory,
 * calls defaultOutputFolder() and looks at the disk afterwards; the last test only compares fixed
 * values.
 */
#include "DefaultOutputFolder.h"
#include "FirstStartValues.h"
#include "StrictWarnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class OutputDefaultsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void initTestCase() {
        // The videos folder then lies in a private home.
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        // On Linux, QStandardPaths also reads user-dirs.dirs from this folder, and an entry there
        // could place the videos folder outside HOME. An unused folder leaves only the default
        // below HOME.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(u"config"_s).toLocal8Bit());
    }

    void createdBesideTheApplication() {
        QTemporaryDir app;
        const QString folder = defaultOutputFolder(app.path());
        QCOMPARE(folder, app.path() + u"/Converted/"_s);
        QVERIFY(QFileInfo(folder).isDir());
    }

    void existingFolderIsLeftAlone() {
        QTemporaryDir app;
        QVERIFY(QDir(app.path()).mkdir(u"Converted"_s));
        QFile earlier(app.filePath(u"Converted/earlier.avi"_s));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("kept");
        earlier.close();

        QCOMPARE(defaultOutputFolder(app.path()), app.path() + u"/Converted/"_s);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("kept"));
    }

    // A file in the way stands for any folder that cannot be created there,
    // and works even for a test run as root.
    void fallsBackToTheVideosFolder() {
        QTemporaryDir app;
        QFile blocker(app.filePath(u"Converted"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        // Stops the test before defaultOutputFolder() can create anything in the tester's real
        // videos folder, should the redirected environment not have taken effect.
        QVERIFY(movies.startsWith(m_home.path()));
        const QString folder = defaultOutputFolder(app.path());
        QCOMPARE(folder, movies + u"/Converted/"_s);
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    // An installed program's folder belongs to the system: even a user who
    // may write there (root) gets the videos folder instead.
    void installedProgramFolderIsNeverUsed() {
        QTemporaryDir prefix;
        // The temporary prefix is writable, so a check for write access alone would accept it; the
        // path itself has to rule it out.
        const QString app = prefix.filePath(u"libexec/trellin-media-converter"_s);
        QVERIFY(QDir().mkpath(app));
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        QCOMPARE(defaultOutputFolder(app), movies + u"/Converted/"_s);
        QVERIFY(!QFileInfo::exists(app + u"/Converted"_s));
    }

    void firstStartCustomFormat() {
        // The leading :: is needed, because inside the class the plain name finds this test slot,
        // which returns nothing.
        const CustomFormatValues values = ::firstStartCustomFormat();
        QCOMPARE(values.extension, u".avi"_s);
        QCOMPARE(values.resolution, u"320x240"_s);
        QCOMPARE(values.frameRate, u"29.97"_s);
        QCOMPARE(values.videoBitrate, u"360"_s);
        QCOMPARE(values.videoCodec, u"mpeg4"_s);
        QCOMPARE(values.audioCodec, u"mp2"_s);
        QCOMPARE(values.audioBitrate, u"128"_s);
        QCOMPARE(values.audioSamples, u"44100"_s);
        QVERIFY(!values.mono);
        QVERIFY(values.stereo);
        QVERIFY(!values.maintainQuality);
        QVERIFY(!values.interlace);
        QCOMPARE(firstStartProfileName(), u"AVI (MPEG4-XviD-Best Quality)"_s);
    }
};

QTEST_GUILESS_MAIN(OutputDefaultsTest)
#include "tst_output_defaults.moc"
