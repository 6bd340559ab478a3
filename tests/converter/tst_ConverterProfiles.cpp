/*
 * Runs the converter once for each row of output options and checks the written file with a probe.
 * A single short clip, made before the first row, is the source for all of them. The data function
 * supplies extension, option string, container name and brand; the test splits the options, runs
 * the adapter and compares the probe's findings with the row. Picture size, sample rate and
 * channel count are not columns: they are read back out of the option string, so a row states them
 * once. Rows share one directory, and rows with the same extension share one output name.
 */
#include "AdapterHarness.h"
#include "TestMedia.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Every output profile's option set, as the window passes it, converts a
// short clip into a file ffprobe reads in the container its extension names.
class tst_ConverterProfiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void profile_data();
    void profile();

private:
    // Holds the clip and the converted files; Qt deletes the directory with its contents when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    QString m_clip;
};

void tst_ConverterProfiles::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The blank in this name, and in the output's, makes the test fail if a file name is split
    // into several arguments on its way to FFmpeg.
    m_clip = m_dir.filePath(u"source clip.avi"_s);
    // No row asks for 160x120, so the size check in profile() cannot pass on a picture that was
    // left unscaled. If this fails, Qt Test runs none of the rows.
    QVERIFY(AdapterHarness::makeClip(m_clip, u"160x120"_s, 1.0));
}

void tst_ConverterProfiles::profile_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("format"); // ffprobe's format_name
    QTest::addColumn<QString>("brand");  // major_brand prefix for the ISO family

    const QString avi = u"avi"_s;
    const QString mpeg = u"mpeg"_s;
    // ffprobe reports this one list of names for the whole family, so the .mov, .3gp and .3g2 rows
    // expect the same format and only the brand tells them apart.
    const QString iso = u"mov,mp4,m4a,3gp,3g2,mj2"_s;
    // Options in the order the conversion job writes them.
    QTest::addRow("AVI (MPEG4-DivX-Compatible)")
        << u".avi"_s
        << u"-b 360k -r 29.97 -s 640x480 -vcodec mpeg4 -vtag divx -deinterlace -sameq -ab 48k -ar 22050 -ac 2"_s
        << avi << QString();
    QTest::addRow("AVI (MPEG4-DivX-Best Quality)")
        << u".avi"_s
        << u"-b 360k -r 29.97 -s 1024x768 -vcodec mpeg4 -vtag divx -deinterlace -sameq -ab 128k -ar 44100 -ac 2"_s
        << avi << QString();
    QTest::addRow("AVI (MPEG4-XviD-Compatible)")
        << u".avi"_s
        << u"-b 360k -r 29.97 -s 640x480 -vcodec mpeg4 -vtag xvid -deinterlace -sameq -ab 64k -ar 22050 -ac 2"_s
        << avi << QString();
    QTest::addRow("AVI (MPEG4-XviD-Best Quality)")
        << u".avi"_s
        << u"-b 360k -r 29.97 -s 1024x768 -vcodec mpeg4 -vtag xvid -deinterlace -sameq -ab 128k -ar 44100 -ac 2"_s
        << avi << QString();
    // profile() compares no codec names, so this row passes whichever sound codec ends up in the
    // .mpg file, as long as the rate is 44100 and there are 2 channels.
    QTest::addRow("iPOD Video (320x240) MPEG4")
        << u".mpg"_s
        << u"-b 512k -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 64k -ar 44100 -ac 2"_s
        << mpeg << QString();
    QTest::addRow("iPOD Video2 (640x480) MPEG4")
        << u".mpg"_s
        << u"-b 1200k -s 640x480 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80k -ar 44100 -ac 2"_s
        << mpeg << QString();
    QTest::addRow("iPhone Video")
        << u".mpg"_s
        << u"-b 1200k -s 320x240 -vcodec mpeg4 -aspect 4:3 -acodec aac -ab 80k -ar 44100 -ac 2"_s
        << mpeg << QString();
    // The three MP3 rows differ in name only. They give no -s, -ar or -ac, so what remains to
    // check is the container, the absence of video and the presence of sound.
    QTest::addRow("iPOD Nano (MP3)") << u".mp3"_s << u"-acodec mp3"_s << u"mp3"_s << QString();
    QTest::addRow("iPOD Mini (MP3)") << u".mp3"_s << u"-acodec mp3"_s << u"mp3"_s << QString();
    QTest::addRow("iPOD Shuffle (MP3)") << u".mp3"_s << u"-acodec mp3"_s << u"mp3"_s << QString();
    QTest::addRow("MPEG (Max Compatible)")
        << u".mpg"_s << u"-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2"_s << mpeg
        << QString();
    QTest::addRow("MPEG (Best Quality)")
        << u".mpg"_s << u"-r 29.97 -vcodec mpeg1video -deinterlace -sameq -ar 44100 -ac 2"_s << mpeg
        << QString();
    QTest::addRow("WMV(WindowsMedia-Compatible)")
        << u".wmv"_s << u"-vcodec wmv2 -deinterlace -sameq -ar 44100 -ac 2"_s << u"asf"_s
        << QString();
    // Without -ar the sample rate goes unchecked here, while the channel count is still compared
    // with 2.
    QTest::addRow("WMV(WindowsMedia-Best Quality)")
        << u".wmv"_s << u"-vcodec wmv2 -deinterlace -sameq -ac 2"_s << u"asf"_s << QString();
    QTest::addRow("RM (RealONE/RealPlayer)")
        << u".rm"_s << u"-vcodec rv20 -deinterlace -sameq -ar 44100 -ac 2"_s << u"rm"_s
        << QString();
    // No -vcodec is given, so the video encoder is left to the container's default.
    QTest::addRow("QuickTime MOV")
        << u".mov"_s
        << u"-b 360k -r 29.97 -s 320x240 -deinterlace -sameq -acodec aac -ab 48k -ar 44100 -ac 2"_s
        << iso << u"qt"_s;
    QTest::addRow("FLV (Flash Live Video)")
        << u".flv"_s
        << u"-b 360k -r 25 -s 352x288 -vcodec h263 -acodec mp3 -ab 64k -ar 22050 -ac 1"_s
        << u"flv"_s << QString();
    QTest::addRow("Sony PSP (Normal)")
        << u".avi"_s
        << u"-b 512k -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64k -ar 24000 -ac 2"_s << avi
        << QString();
    QTest::addRow("Sony PSP (Excellent Quality)")
        << u".avi"_s
        << u"-b 768k -r 29.97 -s 368x208 -vcodec xvid -acodec aac -ab 64k -ar 24000 -ac 2"_s << avi
        << QString();
    QTest::addRow("Sony PSP (Minimal Size)")
        << u".avi"_s
        << u"-b 216k -r 29.97 -s 160x112 -vcodec xvid -acodec aac -ab 64k -ar 24000 -ac 2"_s << avi
        << QString();
    QTest::addRow("Sony PSP (PSP AVC)")
        << u".avi"_s
        << u"-b 400k -r 29.97 -s 368x208 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500k -acodec aac -ab 128k -ar 48000 -ac 2"_s
        << avi << QString();
    QTest::addRow("Zune MPEG-4 Video")
        << u".avi"_s
        << u"-b 1500k -r 29.97 -s 320x240 -vcodec mpeg4 -acodec aac -ab 128k -ar 48000 -ac 2"_s
        << avi << QString();
    QTest::addRow("Zune MPEG-4 AVC")
        << u".avi"_s
        << u"-b 1500k -r 29.97 -s 320x240 -vcodec h264 -bufsize 128 -g 250 -qscale 25 -maxrate 1500k -acodec aac -ab 64k -ar 48000 -ac 2"_s
        << avi << QString();
    QTest::addRow("Zune WMV")
        << u".wmv"_s
        << u"-b 1500k -r 29.97 -s 320x240 -vcodec wmv2 -acodec mp3 -ab 128k -ar 48000 -ac 2"_s
        << u"asf"_s << QString();
    QTest::addRow("3GP (for Mobile)")
        << u".3gp"_s
        << u"-b 120k -r 11 -s 176x144 -vcodec h263 -bt 60 -acodec amr_nb -ab 48k -ar 8000 -ac 1"_s
        << iso << u"3gp"_s;
    QTest::addRow("3G2 (for Mobile)")
        << u".3g2"_s
        << u"-b 120k -r 11 -s 176x144 -vcodec mpeg4 -bt 60 -acodec amr_nb -ab 48k -ar 8000 -ac 1"_s
        << iso << u"3g2"_s;
    QTest::addRow("WAVE Sound (WAV)")
        << u".wav"_s << u"-f wav -acodec pcm_s16le -ab 128k -ar 41000 -ac 2"_s << u"wav"_s
        << QString();
    QTest::addRow("MP3 Sound (MP3)")
        << u".mp3"_s << u"-f mp3 -ab 128k -ar 44100 -ac 2"_s << u"mp3"_s << QString();
}

namespace {

// Returns the element after the first exact match of name, or an empty string when name is absent
// or stands last. In "-b 120k -r 11 -s 176x144" the name "-s" is at index 4 and the result is
// index 5, "176x144". Whole elements are compared, so "-s" does not match "-sameq".
QString optionValue(const QStringList &options, const QString &name) {
    const qsizetype at = options.indexOf(name);
    return at >= 0 && at + 1 < options.size() ? options.at(at + 1) : QString();
}

} // namespace

void tst_ConverterProfiles::profile() {
    QFETCH(QString, extension);
    QFETCH(QString, options);
    QFETCH(QString, format);
    QFETCH(QString, brand);

    const QString output = m_dir.filePath(u"converted clip"_s + extension);
    // Many rows share an extension, so a file from an earlier row could satisfy the checks below
    // if this run wrote nothing. A file that does not exist yet is no error here.
    QFile::remove(output);
    // Empty parts are kept, so the option strings need exactly one blank between words; two in a
    // row would hand the converter an empty argument.
    const QStringList tokens = options.split(u' ');
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        QStringList{u"-i"_s, m_clip, u"-y"_s} + tokens + QStringList{output});
    // Checked first, because without a finished file the later comparisons would fail on empty
    // values and hide the cause, which the converter's last line tells.
    QVERIFY2(run.exitCode == 0 && !run.crashed, qPrintable(run.lastLine()));

    const QJsonObject probed = probeMedia(output);
    const QJsonObject container = probed.value(u"format"_s).toObject();
    QCOMPARE(container.value(u"format_name"_s).toString(), format);
    // A major brand has four characters, padded or ending in a version, so only its start is
    // compared: "qt" accepts "qt" followed by two blanks, and "3gp" accepts "3gp4".
    if (!brand.isEmpty()) {
        const QString major =
            container.value(u"tags"_s).toObject().value(u"major_brand"_s).toString();
        QVERIFY2(major.startsWith(brand), qPrintable(major));
    }

    const QJsonObject video = firstStream(probed, u"video"_s);
    const bool audioOnly = extension == u".mp3"_s || extension == u".wav"_s;
    // Tests both directions: an .mp3 or .wav must hold no video stream, and a file with another
    // extension must hold one.
    QCOMPARE(video.isEmpty(), audioOnly);
    const QString size = optionValue(tokens, u"-s"_s);
    if (!size.isEmpty()) {
        QCOMPARE(
            u"%1x%2"_s.arg(video.value(u"width"_s).toInt()).arg(video.value(u"height"_s).toInt()),
            size);
    }
    const QJsonObject audio = firstStream(probed, u"audio"_s);
    QVERIFY(!audio.isEmpty());
    // ffprobe writes sample_rate as a JSON string but channels as a number, which is why the two
    // are read differently.
    const QString rate = optionValue(tokens, u"-ar"_s);
    if (!rate.isEmpty())
        QCOMPARE(audio.value(u"sample_rate"_s).toString(), rate);
    const QString channels = optionValue(tokens, u"-ac"_s);
    if (!channels.isEmpty())
        QCOMPARE(QString::number(audio.value(u"channels"_s).toInt()), channels);
    // A successful run must also leave no hidden working file beside the result.
    QVERIFY(AdapterHarness::hiddenFiles(m_dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ConverterProfiles)
#include "tst_ConverterProfiles.moc"
