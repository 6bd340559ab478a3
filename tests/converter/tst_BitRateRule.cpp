#include "AdapterHarness.h"
#include "FakeFfmpegAnswers.h"
#include "StrictWarnings.h"
#include "TestMedia.h"
#include "capabilities/FfmpegCapabilities.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// How a bit rate of the command line reaches FFmpeg: a bare number up to
// 100000 is kbit/s, as the lists' values ("1500k") are, a larger one is bits
// per second, one with a unit passes as given; and a rate too low for a
// watchable picture or for sound worth hearing is refused before FFmpeg
// starts.
class tst_BitRateRule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void rates_data();
    void rates();
    void bareRateGivesThatRate();
};

void tst_BitRateRule::rates_data() {
    QTest::addColumn<QString>("options"); // between the input and the output
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("ffmpegGets"); // a run of FFmpeg's arguments, or empty
    QTest::addColumn<QString>("refusal");    // the start of the refusal, or empty

    const QString video = u"-vcodec mpeg4 -acodec mp2 -b "_s;
    QTest::addRow("video 1500 is 1500 kbit/s")
        << video + u"1500"_s << u"o.avi"_s << u"-b:v 1500k"_s << QString();
    QTest::addRow("video 360 is 360 kbit/s")
        << video + u"360"_s << u"o.avi"_s << u"-b:v 360k"_s << QString();
    QTest::addRow("video 100000 is the largest in kbit/s")
        << video + u"100000"_s << u"o.avi"_s << u"-b:v 100000k"_s << QString();
    QTest::addRow("video 1500000 is in bit/s")
        << video + u"1500000"_s << u"o.avi"_s << u"-b:v 1500000"_s << QString();
    QTest::addRow("video with a unit passes as given")
        << video + u"1.5M"_s << u"o.avi"_s << u"-b:v 1.5M"_s << QString();
    QTest::addRow("video at the floor")
        << video + u"16k"_s << u"o.avi"_s << u"-b:v 16k"_s << QString();
    QTest::addRow("video under the floor")
        << video + u"15"_s << u"o.avi"_s << QString()
        << u"The video bit rate \"15\" is 15 kbit/s, too low for a watchable picture. Choose 16 "
           u"kbit/s or more"_s;
    QTest::addRow("video under the floor with a unit")
        << video + u"0.01M"_s << u"o.avi"_s << QString()
        << u"The video bit rate \"0.01M\" is 10 kbit/s"_s;
    QTest::addRow("video 150000 bit/s is 150 kbit/s")
        << video + u"150000"_s << u"o.avi"_s << u"-b:v 150000"_s << QString();
    QTest::addRow("copied video keeps any rate")
        << u"-vcodec copy -acodec mp2 -b 8k"_s << u"o.avi"_s << u"-c:v copy"_s << QString();

    const QString sound = u"-acodec libmp3lame -ab "_s;
    QTest::addRow("sound 128 is 128 kbit/s")
        << sound + u"128"_s << u"o.mp3"_s << u"-b:a 128k"_s << QString();
    QTest::addRow("sound at the floor")
        << sound + u"6"_s << u"o.mp3"_s << u"-b:a 6k"_s << QString();
    QTest::addRow("sound under the floor")
        << sound + u"5.5k"_s << u"o.mp3"_s << QString()
        << u"The sound bit rate \"5.5k\" is 5.5 kbit/s, too low for sound worth hearing. Choose "
           u"6 kbit/s or more, for example 64k."_s;
    QTest::addRow("copied sound keeps any rate")
        << u"-acodec copy -ab 4"_s << u"o.mkv"_s << u"-c:a copy"_s << QString();
    QTest::addRow("no sound written, its rate is not judged")
        << u"-vcodec mpeg1video -ab 4"_s << u"o.m1v"_s << u"-an"_s << QString();

    QTest::addRow("buffer and peak rate in kbit/s")
        << u"-vcodec mpeg4 -maxrate 1500 -bufsize 1835"_s << u"o.avi"_s
        << u"-bufsize 1835k -maxrate 1500k"_s << QString();
}

void tst_BitRateRule::rates() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QString, ffmpegGets);
    QFETCH(QString, refusal);

    const ContractCommandLine line =
        ContractCommandLine::parse(QStringList{u"-i"_s, u"in.avi"_s, u"-y"_s} +
                                   options.split(u' ', Qt::SkipEmptyParts) + QStringList{output});
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    FakeFfmpegAnswers ffmpeg;
    ffmpeg.libraryEncoders = {u"libmp3lame"_s};
    FfmpegCapabilities capabilities(ffmpeg);
    const FfmpegTranslator::Result result = FfmpegTranslator::translate(line, capabilities);
    if (!refusal.isEmpty()) {
        QVERIFY2(result.refusal.startsWith(refusal), qPrintable(result.refusal));
        return;
    }
    QVERIFY2(result.refusal.isEmpty(), qPrintable(result.refusal));
    const QString shown = result.options.join(u' ');
    QVERIFY2(shown.contains(ffmpegGets), qPrintable(shown));
}

// The fault this rule mends: "-b 1500" once reached FFmpeg as 1500 bit/s,
// a smear of blocks at about 20 kbit/s. Converted by the real FFmpeg, the
// video now comes out at hundreds of kbit/s.
void tst_BitRateRule::bareRateGivesThatRate() {
    QTemporaryDir work;
    const QString input = work.filePath(u"busy.avi"_s);
    TestClipSpec busy;
    busy.pattern = u"testsrc2"_s;
    busy.size = u"320x240"_s;
    busy.seconds = 2;
    busy.videoQuality = u"2"_s;
    QVERIFY(makeTestClip(input, busy));
    const QString output = work.filePath(u"out.avi"_s);
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, input, u"-y"_s, u"-b"_s, u"1500"_s, u"-vcodec"_s, u"mpeg4"_s, output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QJsonObject video = firstStream(probeMedia(output), u"video"_s);
    const int bitRate = video.value(u"bit_rate"_s).toString().toInt();
    QVERIFY2(bitRate > 300000, qPrintable(QString::number(bitRate)));
}

QTEST_GUILESS_MAIN(tst_BitRateRule)
#include "tst_BitRateRule.moc"
