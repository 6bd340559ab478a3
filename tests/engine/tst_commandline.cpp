// The converter command line: the exact text and the argument vector.
#include "AVC.h"
#include "StrictWarnings.h"

#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// Holds the text form and the vector form of the command against fixed expectations, without
// running a converter. Each test makes its own job, so no option carries over. The timer the job
// is built with is declared before it, so it outlives the job, and no test here starts it.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    // Fills a job with the options that the text test and the vector test share, so that both
    // describe the same command. Both paths hold a blank, which makes quoting visible. The
    // application folder is left to the caller, because it appears in the text but not in the
    // vector.
    static void setWorkedExample(AVC &job) {
        job.setSourceFile(u"/data/Video/my clip.avi"_s);
        job.setDestFile(u"/data/Out/my clip.wmv"_s);
        job.setVideoBitrate(u"1500k"_s);
        job.setVideoFrameRate(u"29.97"_s);
        job.setVideoSize(u"320x240"_s);
        job.setVideoCodec(u"wmv2"_s);
        job.setSameQuality(true);
        job.setAudioBitrate(u"128k"_s);
        job.setAudioSamples(u"48000"_s);
        job.setAudioChannels(u"2"_s);
    }

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    // The rows cross two choices: options or none, and a converter folder with or without a blank.
    // The program's path is quoted only when it holds a blank, while the source and the
    // destination are quoted in every row.
    void workedExamples_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("expected");
        QTest::addRow("all options, overwrite")
            << u"/opt/tools"_s << true
            << uR"(/opt/tools/avformat.dll -i "/data/Video/my clip.avi" -y -b 1500k -r 29.97 -s 320x240 -vcodec wmv2 -sameq -ab 128k -ar 48000 -ac 2 "/data/Out/my clip.wmv")"_s;
        QTest::addRow("no option, no overwrite")
            << u"/opt/tools"_s << false
            << uR"(/opt/tools/avformat.dll -i "/data/Video/my clip.avi" "/data/Out/my clip.wmv")"_s;
        QTest::addRow("converter folder with a blank")
            << u"/opt/my tools"_s << true
            << uR"("/opt/my tools/avformat.dll" -i "/data/Video/my clip.avi" -y -b 1500k -r 29.97 -s 320x240 -vcodec wmv2 -sameq -ab 128k -ar 48000 -ac 2 "/data/Out/my clip.wmv")"_s;
        QTest::addRow("converter folder with a blank, no option")
            << u"/opt/my tools"_s << false
            << uR"("/opt/my tools/avformat.dll" -i "/data/Video/my clip.avi" "/data/Out/my clip.wmv")"_s;
    }

    void workedExamples() {
        QFETCH(QString, folder);
        QFETCH(bool, options);
        QFETCH(QString, expected);
        QTimer timer;
        AVC job(&timer);
        job.setApplicationFolder(folder);
        // The flag picks the setters here and is also the overwrite argument of commandLine()
        // below, so the rows without options expect no -y either.
        if (options) {
            setWorkedExample(job);
        } else {
            job.setSourceFile(u"/data/Video/my clip.avi"_s);
            job.setDestFile(u"/data/Out/my clip.wmv"_s);
        }
        QCOMPARE(job.commandLine(options), expected);
    }

    void workedExampleArguments() {
        QTimer timer;
        AVC job(&timer);
        setWorkedExample(job);
        // The vector starts after the program's path and holds no quotes: these belong to the
        // text, and in an argument they would become part of the file name. An option and its
        // value are two separate entries.
        const QStringList expected{u"-i"_s,
                                   u"/data/Video/my clip.avi"_s,
                                   u"-y"_s,
                                   u"-b"_s,
                                   u"1500k"_s,
                                   u"-r"_s,
                                   u"29.97"_s,
                                   u"-s"_s,
                                   u"320x240"_s,
                                   u"-vcodec"_s,
                                   u"wmv2"_s,
                                   u"-sameq"_s,
                                   u"-ab"_s,
                                   u"128k"_s,
                                   u"-ar"_s,
                                   u"48000"_s,
                                   u"-ac"_s,
                                   u"2"_s,
                                   u"/data/Out/my clip.wmv"_s};
        QCOMPARE(job.converterArguments(true), expected);
    }

    void applicationFolderDefaultsToProgramFolder() {
        QTimer timer;
        AVC job(&timer);
        // No folder is set on this job, so the default shows. applicationDirPath() needs an
        // application object, which the main macro at the end of the file creates.
        QCOMPARE(job.applicationFolder(), QCoreApplication::applicationDirPath());
        QCOMPARE(job.converterPath(), QCoreApplication::applicationDirPath() + "/avformat.dll"_L1);
    }

    // Every option set, assigned in the reverse of the line's order: the
    // line keeps its own fixed order.
    void everyOptionInFixedOrder() {
        QTimer timer;
        AVC job(&timer);
        job.setApplicationFolder(u"/c"_s);
        job.setAudioChannels(u"2"_s);
        job.setAudioSamples(u"44100"_s);
        job.setAudioBitrate(u"128k"_s);
        job.setAudioFourCCTag(u"atag"_s);
        job.setAudioCodec(u"mp3"_s);
        job.setSameQuality(true);
        job.setDeInterlace(true);
        job.setMaxVideoBitrate(u"2000k"_s);
        job.setVideoQuantiserScale(u"3"_s);
        job.setGroupOfPictureSize(u"300"_s);
        job.setRateControlBuffer(u"224k"_s);
        job.setTargetFormat(u"vcd"_s);
        job.setForceFormat(u"avi"_s);
        job.setVideoBitrateTolerance(u"100k"_s);
        job.setVideoAspectRatio(u"4:3"_s);
        job.setVideoFourCCTag(u"XVID"_s);
        job.setVideoCodec(u"mpeg4"_s);
        job.setVideoSize(u"320x240"_s);
        job.setVideoFrameRate(u"25"_s);
        job.setVideoBitrate(u"800k"_s);
        job.setDestFile(u"o"_s);
        job.setSourceFile(u"i"_s);
        // Here -y comes straight after the input and ahead of the other options, and the output
        // comes last. The two switches, -deinterlace and -sameq, stand without a value. An option
        // added to the line needs its place in this text too.
        QCOMPARE(
            job.commandLine(true),
            uR"(/c/avformat.dll -i "i" -y -b 800k -r 25 -s 320x240 -vcodec mpeg4 -vtag XVID -aspect 4:3 -bt 100k -f avi -target vcd -bufsize 224k -g 300 -qscale 3 -maxrate 2000k -deinterlace -sameq -acodec mp3 -atag atag -ab 128k -ar 44100 -ac 2 "o")"_s);
    }

    // Shows where the two forms differ for odd values: the text repeats a value exactly as it was
    // set, while the vector splits it at blanks.
    void valuesAsStored_data() {
        QTest::addColumn<bool>("overWrite");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QString>("videoSize");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QStringList>("expectedArguments");
        // An empty value leaves out the option's name as well as the value, so neither -vcodec nor
        // -s appears.
        QTest::addRow("only overwrite")
            << true << QString() << QString() << uR"(/c/avformat.dll -i "in put" -y "out put")"_s
            << QStringList{u"-i"_s, u"in put"_s, u"-y"_s, u"out put"_s};
        // A single blank is not empty, so the option is written. The text then has three blanks in
        // a row: the separator, the value and the next separator. In the vector the value splits
        // into nothing, and -vcodec is followed directly by the output.
        QTest::addRow("one blank is given")
            << false << u" "_s << QString()
            << uR"(/c/avformat.dll -i "in put" -vcodec   "out put")"_s
            << QStringList{u"-i"_s, u"in put"_s, u"-vcodec"_s, u"out put"_s};
        // The double blank survives in the text, but the vector gets 320, x and 240 with no empty
        // argument between them.
        QTest::addRow("value with blanks splits")
            << false << QString() << u"320 x  240"_s
            << uR"(/c/avformat.dll -i "in put" -s 320 x  240 "out put")"_s
            << QStringList{u"-i"_s, u"in put"_s, u"-s"_s, u"320"_s, u"x"_s, u"240"_s, u"out put"_s};
        // The blanks around h264 stay in the text, doubling up with the separators, and are gone
        // from the vector.
        QTest::addRow("value kept untrimmed")
            << false << u" h264 "_s << QString()
            << uR"(/c/avformat.dll -i "in put" -vcodec  h264  "out put")"_s
            << QStringList{u"-i"_s, u"in put"_s, u"-vcodec"_s, u"h264"_s, u"out put"_s};
    }

    void valuesAsStored() {
        QFETCH(bool, overWrite);
        QFETCH(QString, videoCodec);
        QFETCH(QString, videoSize);
        QFETCH(QString, expectedText);
        QFETCH(QStringList, expectedArguments);
        QTimer timer;
        AVC job(&timer);
        job.setApplicationFolder(u"/c"_s);
        job.setSourceFile(u"in put"_s);
        job.setDestFile(u"out put"_s);
        job.setVideoCodec(videoCodec);
        job.setVideoSize(videoSize);
        // Both forms are taken from the same job, so a change to one that forgets the other fails
        // here.
        QCOMPARE(job.commandLine(overWrite), expectedText);
        QCOMPARE(job.converterArguments(overWrite), expectedArguments);
    }

    // Paths stay one argument each, whatever characters they hold.
    void pathsAreSingleArguments() {
        QTimer timer;
        AVC job(&timer);
        // The names hold quotes, a semicolon, a command substitution and something like an option.
        // Unlike option values, they must not be split at their blanks, and nothing in them is
        // escaped or removed.
        const QString source = uR"(/tmp/a "quoted" name; rm -rf x.avi)"_s;
        const QString dest = u"/tmp/$(touch y) -y.avi"_s;
        job.setSourceFile(source);
        job.setDestFile(dest);
        QCOMPARE(job.converterArguments(false), (QStringList{u"-i"_s, source, dest}));
    }

    // A library's output tree goes after the options, its folder one
    // argument whatever it holds, and quoted in the text.
    void outputTreeIsOneArgument() {
        QTimer timer;
        AVC job(&timer);
        job.setApplicationFolder(u"/c"_s);
        job.setSourceFile(u"i"_s);
        job.setDestFile(u"/my music/Album/o.mp3"_s);
        job.setOutputTree(u"/my music/"_s);
        // The tree's folder is not split at its blank the way an option's value would be, and its
        // closing slash is kept.
        QCOMPARE(job.converterArguments(true),
                 (QStringList{u"-i"_s, u"i"_s, u"-y"_s, u"-outputtree"_s, u"/my music/"_s,
                              u"/my music/Album/o.mp3"_s}));
        QCOMPARE(
            job.commandLine(true),
            uR"(/c/avformat.dll -i "i" -y -outputtree "/my music/" "/my music/Album/o.mp3")"_s);
    }

    void flagsOnlyWhenOn() {
        QTimer timer;
        AVC job(&timer);
        job.setApplicationFolder(u"/c"_s);
        job.setSourceFile(u"i"_s);
        job.setDestFile(u"o"_s);
        job.setDeInterlace(true);
        job.setSameQuality(true);
        // Turning a flag off again must remove it from the line, so the expected text has -sameq
        // but not -deinterlace.
        job.setDeInterlace(false);
        QCOMPARE(job.commandLine(false), uR"(/c/avformat.dll -i "i" -sameq "o")"_s);
    }
};

// An application object without a GUI is enough here: it provides the program's folder, and no
// test opens a window.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
