/*
 * Gives trellin-convert size limits and checks the command line it builds, the files it writes,
 * the profiles it saves and the estimates it prints. The tests work from one clip of three
 * seconds, made in initTestCase(), and start the program through run(). That method points
 * XDG_DATA_HOME into the temporary folder, so the user's own data folder stays out of play. Before
 * each test init() removes the output and data folders, so a saved profile lasts for one test and
 * a check that nothing was written starts from nothing.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// trellin-convert with a size: --max-size for any video profile, a saved
// profile that keeps its size, and --estimate, which says the size and time
// of each conversion and converts nothing; with the real converter and
// FFmpeg on short clips.
class tst_trellin_convert_size : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_clip;

    QString program() const {
        return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s;
    }
    QString outputDir() const { return m_work.filePath(u"out"_s); }
    QString dataHome() const { return m_work.filePath(u"data"_s); }

    // Every call starts a new process, so what one run saves can reach the next through dataHome()
    // alone.
    ProgramRun run(const QStringList &arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, dataHome());
        return runProgram(program(), arguments, ProgramOptions().timeout(120000).with(environment));
    }

private Q_SLOTS:
    // Also runs before each data row, and after initTestCase(), so the clip has to lie outside the
    // two folders removed here. Removing a folder that does not exist yet does no harm.
    void init() {
        failOnUnexpectedWarnings();
        QDir(outputDir()).removeRecursively();
        QDir(dataHome()).removeRecursively();
    }

    void initTestCase() {
        QVERIFY(m_work.isValid());
        m_clip = m_work.filePath(u"clip.mp4"_s);
        // Later tests depend on these values: the refusal speaks of a 3-second video, and the
        // estimate's pattern accepts times below ten seconds.
        TestClipSpec spec;
        spec.pattern = u"testsrc2"_s;
        spec.size = u"640x360"_s;
        spec.seconds = 3;
        spec.videoCodec = u"libx264"_s;
        spec.audioCodec = u"aac"_s;
        QVERIFY(makeTestClip(m_clip, spec));
    }

    void badSizes_data() {
        QTest::addColumn<QString>("size");
        // Case matters in the units: "25m" is refused although "25M" is the example in the
        // message. Zero and negative sizes are refused in the same words.
        for (const QString &size : {u"big"_s, u"0"_s, u"25m"_s, u"-5M"_s, u""_s})
            QTest::addRow("\"%s\"", qPrintable(size)) << size;
    }

    void badSizes() {
        QFETCH(QString, size);
        const ProgramRun r = run({u"--max-size"_s, size, m_clip});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromLocal8Bit(r.err).contains(
                     u"--max-size takes a size in bytes, with k, M or G (powers of 1000) or Ki, Mi "
                     u"or Gi (powers of 1024), such as 25M or 8Mi"_s),
                 qPrintable(QString::fromLocal8Bit(r.err)));
    }

    // The size reaches the converter in bytes, after the legacy options.
    void sizeIsOnTheCommandLine() {
        const ProgramRun r = run({u"--print-command"_s, u"-p"_s, u"MP4 (H.265 + AAC)"_s,
                                  u"--max-size"_s, u"8Mi"_s, u"-o"_s, outputDir(), m_clip});
        QCOMPARE(r.exitCode, 0);
        // 8Mi is 8 x 1024 x 1024 = 8388608 bytes. Matching the end of the output fixes the place
        // of -maxsize as well: last of the options, right before the quoted output name.
        QVERIFY2(QString::fromLocal8Bit(r.out).endsWith(
                     u" -ab 160k -audio all -subtitles all -maxsize 8388608 \""_s + outputDir() +
                     u"/clip.mp4\"\n"_s),
                 r.out.constData());
        // This profile brings its own limit, so none is given here: 25 MB in powers of 1000 is
        // 25000000 bytes.
        const ProgramRun shipped =
            run({u"--print-command"_s, u"-p"_s, u"MP4 for sharing (fits in 25 MB)"_s, u"-o"_s,
                 outputDir(), m_clip});
        QVERIFY(QString::fromLocal8Bit(shipped.out).contains(u" -maxsize 25000000 \""_s));
    }

    void conversionFitsTheSize() {
        // 90k is 90 x 1000 = 90000 bytes. Over three seconds that leaves 90000 x 8 / 3 = 240000
        // bits a second for picture, sound and container together.
        const ProgramRun r = run({u"-p"_s, u"WebM (VP9 + Opus)"_s, u"--max-size"_s, u"90k"_s,
                                  u"-o"_s, outputDir(), m_clip});
        QVERIFY2(r.exitCode == 0, r.err.right(2000).constData());
        const QFileInfo output(outputDir() + u"/clip.webm"_s);
        // QFileInfo gives size 0 for a missing file, so the first half also proves that the file
        // exists.
        QVERIFY(output.size() > 0 && output.size() <= 90000);
    }

    // A profile of the program with a size of one's own, saved and used.
    void savedProfileKeepsTheSize() {
        const ProgramRun saved =
            run({u"-p"_s, u"MP4 for sharing (fits in 10 MB)"_s, u"--max-size"_s, u"8Mi"_s,
                 u"--save-profile"_s, u"Fits in 8 MiB"_s});
        QVERIFY2(saved.exitCode == 0, saved.err.constData());
        // Saving prints the path of the new profile file; trimmed() takes off the line break so
        // that it can be opened.
        QFile file(QString::fromLocal8Bit(saved.out).trimmed());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        // The size is stored as it was typed, "8Mi", and not as 8388608.
        QCOMPARE(json.value(u"max_size"_s).toString(), u"8Mi"_s);
        QCOMPARE(json.value(u"extension"_s).toString(), u".mp4"_s);
        // The shipped profile's words would name its own size.
        QVERIFY(!json.contains(u"description"_s));
        const ProgramRun listed = run({u"--list-profiles"_s, u"--verbose"_s});
        // The saved file has no description of its own, yet the list shows a line with the codecs,
        // the sound's bit rate and the new limit.
        QVERIFY2(QString::fromLocal8Bit(listed.out)
                     .contains(u"Fits in 8 MiB\n    H.264 video, AAC sound (128 kbit/s), each file "
                               u"at most 8 MiB\n"_s),
                 listed.out.constData());
        // The stored "8Mi" has to come back as the same 8388608 bytes when the profile is used by
        // its saved name.
        const ProgramRun used =
            run({u"--print-command"_s, u"-p"_s, u"Fits in 8 MiB"_s, u"-o"_s, outputDir(), m_clip});
        QVERIFY(QString::fromLocal8Bit(used.out).contains(u" -maxsize 8388608 \""_s));

        const ProgramRun custom =
            run({u"-p"_s, u"Custom Format"_s, u"--extension"_s, u"mkv"_s, u"--video-codec"_s,
                 u"libx264"_s, u"--max-size"_s, u"2M"_s, u"--save-profile"_s, u"Small MKV"_s});
        QVERIFY2(custom.exitCode == 0, custom.err.constData());
        QFile customFile(QString::fromLocal8Bit(custom.out).trimmed());
        QVERIFY(customFile.open(QIODevice::ReadOnly));
        // A missing key would give an undefined value, which is not equal to the string "2M".
        QCOMPARE(QJsonDocument::fromJson(customFile.readAll()).object().value(u"max_size"_s),
                 QJsonValue(u"2M"_s));
    }

    // Without a new size this would be a plain copy of a shipped profile under another name, and
    // it is turned down as bad usage with status 2.
    void saveNeedsCustomFormatOrASize() {
        const ProgramRun r = run({u"-p"_s, u"MP4 (H.264 + AAC)"_s, u"--save-profile"_s, u"Copy"_s});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(QString::fromLocal8Bit(r.err).contains(
            u"--save-profile saves the values of --profile \"Custom Format\", or another profile "
            u"with a new --max-size."_s));
    }

    // Each input's size and time, and the total; nothing is written.
    void estimateOfEachInputAndTheTotal() {
        const QString second = m_work.filePath(u"second.mp4"_s);
        // second.mp4 lies outside the folders that init() clears, and QFile::copy() fails if its
        // target exists.
        QFile::remove(second);
        QVERIFY(QFile::copy(m_clip, second));
        const ProgramRun r = run({u"--estimate"_s, u"-p"_s, u"MP4 (H.264 + AAC)"_s, u"-o"_s,
                                  outputDir(), m_clip, second});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList lines = QString::fromLocal8Bit(r.out).split(u'\n', Qt::SkipEmptyParts);
        // One line for each of the two inputs and one for the total.
        QCOMPARE(lines.size(), 3);
        // Anchored at both ends, so nothing may follow the time. "About 310.5 kB, about 0:02"
        // matches, while a time of 0:10 does not.
        static const QRegularExpression estimate(u"^About [0-9.]+ (kB|MB), about 0:0[0-9]$"_s);
        // The + 2 steps over the colon and the space after the path, leaving the estimate itself
        // for the pattern.
        QVERIFY2(lines.at(0).startsWith(m_clip + u": "_s) &&
                     estimate.match(lines.at(0).mid(m_clip.size() + 2)).hasMatch(),
                 qPrintable(lines.at(0)));
        QVERIFY(lines.at(1).startsWith(second + u": About "_s));
        QVERIFY2(lines.at(2).startsWith(u"Total: About "_s) &&
                     lines.at(2).endsWith(u" for 2 files"_s),
                 qPrintable(lines.at(2)));
        QVERIFY(!QFileInfo::exists(outputDir()));
    }

    // The size a limit aims at, with the converter's notice of its plan.
    void estimateOfASize() {
        const ProgramRun r = run({u"--estimate"_s, u"-p"_s, u"MP4 for sharing (fits in 10 MB)"_s,
                                  u"--max-size"_s, u"200k"_s, u"-o"_s, outputDir(), m_clip});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList lines = QString::fromLocal8Bit(r.out).split(u'\n', Qt::SkipEmptyParts);
        // The notice of the plan and the estimate make two lines; a single input gets no total.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(m_clip + u": To fit in 200 kB: video at "_s),
                 qPrintable(lines.at(0)));
        // The estimate stays 5 percent under the limit: 200 x 0.95 = 190. The 200k given here
        // takes the place of the profile's own 10 MB.
        QVERIFY2(lines.at(1).startsWith(m_clip + u": About 190 kB, about "_s),
                 qPrintable(lines.at(1)));
    }

    void estimateOfARefusal() {
        const ProgramRun r = run({u"--estimate"_s, u"-p"_s, u"MP4 for sharing (fits in 10 MB)"_s,
                                  u"--max-size"_s, u"5k"_s, u"-o"_s, outputDir(), m_clip});
        QCOMPARE(r.exitCode, 1);
        // 5k over three seconds is 5000 x 8 / 3, about 13 kbit/s for everything, which leaves
        // nothing for the picture. The refusal is printed on standard output, where the estimate
        // would have been.
        QCOMPARE(QString::fromLocal8Bit(r.out),
                 m_clip + u": A 3-second video cannot fit in 5 kB: the picture would get 0 "
                          u"kbit/s. Choose at least 54 kB, or a shorter part.\n"_s);
    }

    // A still picture has no length to estimate from; that is no bad usage.
    void noEstimateIsAnInputNotEstimated() {
        const QString still = m_work.filePath(u"still.png"_s);
        // Makes a PNG of a single frame from FFmpeg's own colour source, so no picture file has to
        // be shipped with the tests.
        QVERIFY(runProgram(u"ffmpeg"_s,
                           {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s,
                            u"-i"_s, u"color=size=64x64"_s, u"-frames:v"_s, u"1"_s, still})
                    .succeeded());
        const ProgramRun r = run({u"--estimate"_s, u"-p"_s, u"MP4 (H.264 + AAC)"_s, u"-o"_s,
                                  outputDir(), m_clip, still});
        // One input without an estimate sets status 1, but the clip's estimate and the total are
        // still printed.
        QCOMPARE(r.exitCode, 1);
        const QStringList lines = QString::fromLocal8Bit(r.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(m_clip + u": About "_s), qPrintable(lines.at(0)));
        QCOMPARE(lines.at(1), still + u": No estimate: its length is unknown"_s);
        QVERIFY2(lines.at(2).startsWith(u"Total: About "_s), qPrintable(lines.at(2)));
    }

    void estimateExcludesOtherPrintingModes() {
        const ProgramRun r = run({u"--estimate"_s, u"--explain"_s, m_clip});
        // Status 2, as for the bad sizes above: two modes that print instead of converting cannot
        // be combined.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(
            QString::fromLocal8Bit(r.err).contains(u"--estimate prints instead of converting"_s));
    }
};

QTEST_GUILESS_MAIN(tst_trellin_convert_size)
#include "tst_trellin_convert_size.moc"
