#include "AdapterHarness.h"
#include "OptionLists.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// "Custom Format" choices from the advanced panel's lists, converted by the
// converter with the real FFmpeg from a short clip with sound. Every row
// either converts, with what ffprobe finds in the file checked, or fails
// with one line that names the choice and suggests another, and the
// suggestion, taken instead, converts.
class tst_CustomFormatChoices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void choices_data();
    void choices();
    void refusalLeavesNothingAndStartsNoConversion();
    void missingLibraryEncoderFailsAtOnce();
    void crashIsNamedAsOne();
    void failureNamesNoTemporaryFile();

private:
    // An empty environmentFfmpeg leaves the choice of FFmpeg to the surrounding environment; a
    // path replaces it for this one run.
    AdapterHarness::Run convert(const QString &options, const QString &extension,
                                const QString &environmentFfmpeg = {});
    // The name depends on the extension alone, so two conversions within one row write to the same
    // path unless the extension changes.
    QString output(const QString &extension) const {
        return m_work.filePath(u"clip"_s + extension);
    }
    QString writeScript(const QString &name, const QByteArray &body);

    QTemporaryDir m_dir;
    QTemporaryDir m_work;
    QString m_clip;
};

// A row's panel values: video codec, bit rate, frame rate, size; audio
// codec, bit rate, sample rate, channels (1 mono, 2 stereo); the
// extension; and the two check boxes.
struct Panel {
    // The defaults convert as they stand, which the "first-start values" row checks, so a row
    // needs to name only the values it is about. They are strings because they go into the command
    // line unchanged.
    QString videoCodec = u"mpeg4"_s;
    QString videoBitrate = u"360k"_s;
    QString frameRate = u"29.97"_s;
    QString size = u"320x240"_s;
    QString audioCodec = u"mp2"_s;
    QString audioBitrate = u"128k"_s;
    QString sampleRate = u"44100"_s;
    QString channels = u"2"_s;
    QString extension = u".avi"_s;

    // The converter's command line as the job builds it for these values.
    QString options() const {
        // All values are filled in by one call, so a percent sign inside a value is not taken for
        // a placeholder. The defaults give "-b 360k -r 29.97 -s 320x240 -vcodec mpeg4 -acodec mp2
        // -ab 128k -ar 44100 -ac 2". The extension is not part of it and goes to convert()
        // separately.
        return u"-b %1 -r %2 -s %3 -vcodec %4 -acodec %5 -ab %6 -ar %7 -ac %8"_s.arg(
            videoBitrate, frameRate, size, videoCodec, audioCodec, audioBitrate, sampleRate,
            channels);
    }

    // Whether each value is one the panel's lists offer, as a user picking
    // from them meets it.
    bool isFromTheLists() const {
        return OptionLists::videoCodecs().contains(videoCodec) &&
               OptionLists::videoBitrates().contains(videoBitrate) &&
               OptionLists::frameRates().contains(frameRate) &&
               OptionLists::resolutions().contains(size) &&
               OptionLists::audioCodecs().contains(audioCodec) &&
               OptionLists::audioBitrates().contains(audioBitrate) &&
               OptionLists::sampleRates().contains(sampleRate) &&
               OptionLists::extensions().contains(extension) &&
               (channels == u"1"_s || channels == u"2"_s);
    }
};
// Lets Qt Test store a Panel as a column value and fetch it again; it has to follow the complete
// type, at global scope.
Q_DECLARE_METATYPE(Panel)

namespace {

// Starts from the defaults and overwrites the named fields; if a key occurs twice, the later value
// stays. A key that matches none of the compared names sets the extension, which is how "ext"
// works, so the other keys must be spelled exactly as below.
Panel panel(std::initializer_list<std::pair<QString, QString>> changes) {
    Panel p;
    for (const auto &[key, value] : changes) {
        QString *field = key == u"vcodec"_s   ? &p.videoCodec
                         : key == u"b"_s      ? &p.videoBitrate
                         : key == u"r"_s      ? &p.frameRate
                         : key == u"s"_s      ? &p.size
                         : key == u"acodec"_s ? &p.audioCodec
                         : key == u"ab"_s     ? &p.audioBitrate
                         : key == u"ar"_s     ? &p.sampleRate
                         : key == u"ac"_s     ? &p.channels
                                              : &p.extension;
        *field = value;
    }
    return p;
}

// "video.codec_name=mpeg4": a field of ffprobe's first stream of a kind,
// or of the format.
QString probed(const QJsonObject &probe, const QString &check) {
    // For "video.codec_name=mpeg4" this takes "video", and the next line takes "codec_name" from
    // the rest. Anything other than "format" is handed on as a stream kind.
    const QString where = check.section(u'.', 0, 0);
    const QString field = check.section(u'.', 1).section(u'=', 0, 0);
    const QJsonObject object =
        where == u"format"_s ? probe.value(u"format"_s).toObject() : firstStream(probe, where);
    // ffprobe gives some fields as numbers and some as strings; going through QVariant turns a
    // width of 352 and a sample rate of "44100" alike into text. A missing field becomes an empty
    // string, which matches none of the expected values.
    return object.value(field).toVariant().toString();
}

// The codec or extension a refusal offers instead.
QString suggestionIn(const QString &message) {
    // Anchored to the end of the message. The group first takes the closing full stop too and then
    // gives it back, so "for example .avi." yields ".avi" and "for example vp9." yields "vp9".
    // Without a match the result is empty, which choices() treats as a failure.
    static const QRegularExpression example(u"for example (\\S+)\\.$"_s);
    return example.match(message).captured(1);
}

} // namespace

void tst_CustomFormatChoices::initTestCase() {
    // init() later empties the path of m_work. An invalid QTemporaryDir has an empty path, which
    // QDir reads as the current directory; failing here ends the run before init() is reached.
    QVERIFY(m_dir.isValid() && m_work.isValid());
    QVERIFY(QFile::exists(AdapterHarness::adapterPath()));
    m_clip = m_dir.filePath(u"clip.mkv"_s);
    QVERIFY(AdapterHarness::makeClip(m_clip, u"160x120"_s, 0.2));
}

void tst_CustomFormatChoices::init() {
    failOnUnexpectedWarnings();
    // Removing and recreating the same path gives each row an empty directory, so a file or hidden
    // leftover found later comes from that row. The QTemporaryDir still knows the path and deletes
    // it at the end.
    QDir(m_work.path()).removeRecursively();
    QDir().mkpath(m_work.path());
}

AdapterHarness::Run tst_CustomFormatChoices::convert(const QString &options,
                                                     const QString &extension,
                                                     const QString &environmentFfmpeg) {
    // Built anew on each call, so a script set for one test does not carry over into the next.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environmentFfmpeg.isEmpty())
        environment.insert(u"TRELLIN_FFMPEG"_s, environmentFfmpeg);
    // The options are split at blanks, so no option value may contain one; the clip and output
    // paths are added whole.
    return AdapterHarness::runAdapter(QStringList{u"-i"_s, m_clip, u"-y"_s} +
                                          options.split(u' ', Qt::SkipEmptyParts) +
                                          QStringList{output(extension)},
                                      environment);
}

// Writes an executable shell script beside the clip and returns its path, or an empty string if
// the file cannot be opened. The body is placed after the interpreter line and must bring its own
// line breaks.
QString tst_CustomFormatChoices::writeScript(const QString &name, const QByteArray &body) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    // Closing has to come before the script is run: it flushes the text, and Linux refuses to
    // execute a file that is still open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Rows come in two shapes. A conversion fills checks, and perhaps notice, and leaves refusedChoice
// empty; a refusal fills only refusedChoice, and choices() never looks at its other two columns.
void tst_CustomFormatChoices::choices_data() {
    QTest::addColumn<Panel>("values");
    // For a conversion: ffprobe's findings, and the start of a notice the
    // converter prints about what it fitted. For a refusal: the choice the
    // message names; the file must not be written.
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QString>("notice");
    // Must equal the row's video codec, audio codec or extension, dot included, because choices()
    // finds the field to replace by comparing them.
    QTest::addColumn<QString>("refusedChoice");

    // Taken as given.
    QTest::addRow("first-start values")
        << Panel() << QStringList{u"video.codec_name=mpeg4"_s, u"audio.codec_name=mp2"_s}
        << QString() << QString();
    QTest::addRow("webm means VP8")
        << panel({{u"vcodec"_s, u"webm"_s}, {u"acodec"_s, u"mp3"_s}})
        << QStringList{u"video.codec_name=vp8"_s, u"audio.codec_name=mp3"_s} << QString()
        << QString();

    // Fitted: sample rate, channels, picture size, picture format, frame
    // rate, bit rate.
    QTest::addRow("sample rate the encoder lacks")
        << panel({{u"acodec"_s, u"ac3"_s}, {u"ar"_s, u"22050"_s}})
        << QStringList{u"audio.sample_rate=32000"_s} << u"ac3 cannot take 22050 Hz"_s << QString();
    // The mp3 encoder could write 48000 Hz, but FLV has no code for that rate with MP3; 44100 is
    // the nearest it can store.
    QTest::addRow("sample rate the container lacks")
        << panel({{u"vcodec"_s, u"flv"_s},
                  {u"acodec"_s, u"mp3"_s},
                  {u"ar"_s, u"48000"_s},
                  {u"ext"_s, u".flv"_s}})
        << QStringList{u"audio.sample_rate=44100"_s, u"video.codec_name=flv1"_s}
        << u"FLV cannot take 48000 Hz"_s << QString();
    // G.726 spends 2 to 5 bits on each sample, so at 8000 Hz the highest rate is 5 times 8000, or
    // 40000 bit/s, and the 48k asked for comes down to that. The two channels become one as well,
    // but only the start of that notice is compared.
    QTest::addRow("channels the encoder lacks")
        << panel({{u"acodec"_s, u"g726"_s},
                  {u"ar"_s, u"8000"_s},
                  {u"ab"_s, u"48k"_s},
                  {u"ext"_s, u".wav"_s}})
        << QStringList{u"audio.channels=1"_s, u"audio.codec_name=adpcm_g726"_s,
                       u"audio.bit_rate=40000"_s}
        << u"g726 cannot take 2-channel sound"_s << QString();
    // H.263 knows a few fixed sizes, among them 176x144 and 352x288; 320x240 lies between these
    // two and goes to the nearer.
    QTest::addRow("H.263's standard picture sizes")
        << panel({{u"vcodec"_s, u"h263"_s}, {u"acodec"_s, u"aac"_s}, {u"ext"_s, u".3gp"_s}})
        << QStringList{u"video.width=352"_s, u"video.height=288"_s}
        << u"h263 cannot take 320x240 pictures; using 352x288"_s << QString();
    QTest::addRow("H.263 above its largest size")
        << panel({{u"vcodec"_s, u"h263"_s}, {u"s"_s, u"2560x1600"_s}, {u"ext"_s, u".mov"_s}})
        << QStringList{u"video.width=1408"_s} << u"h263 cannot take 2560x1600"_s << QString();
    // 350 divided by 16 is 21.875, so the height becomes 22 times 16, or 352; the width of 640
    // already fits.
    QTest::addRow("RealVideo in multiples of 16")
        << panel({{u"vcodec"_s, u"rv10"_s},
                  {u"s"_s, u"640x350"_s},
                  {u"acodec"_s, u"ac3"_s},
                  {u"ext"_s, u".rm"_s}})
        << QStringList{u"video.height=352"_s} << u"rv10 cannot take 640x350"_s << QString();
    // 350 lies midway between 348 and 352, the neighbouring multiples of 4, and the larger is
    // expected.
    QTest::addRow("Cinepak in multiples of 4")
        << panel({{u"vcodec"_s, u"cinepak"_s}, {u"s"_s, u"640x350"_s}})
        << QStringList{u"video.height=352"_s} << u"cinepak cannot take 640x350"_s << QString();
    QTest::addRow("lossless JPEG in full range")
        << panel({{u"vcodec"_s, u"ljpeg"_s}, {u"s"_s, u"176x144"_s}})
        << QStringList{u"video.pix_fmt=yuvj420p"_s} << QString() << QString();
    // DV fixes picture and sound together, so the mp2 sound at 44100 Hz from the defaults also
    // changes, to PCM at 48000 Hz.
    QTest::addRow("DV's television format")
        << panel({{u"vcodec"_s, u"dvvideo"_s}, {u"s"_s, u"176x144"_s}, {u"ext"_s, u".dv"_s}})
        << QStringList{u"video.width=720"_s, u"video.height=480"_s, u"audio.codec_name=pcm_s16le"_s,
                       u"audio.sample_rate=48000"_s}
        << u"DV holds 720x480 pictures at 29.97"_s << QString();
    // The lowest frame rate MPEG-1 can express is 24000/1001, about 23.98, and so it is the
    // nearest to 11.
    QTest::addRow("MPEG-1's standard frame rates")
        << panel({{u"vcodec"_s, u"mpeg1video"_s}, {u"r"_s, u"11"_s}, {u"ext"_s, u".mpg"_s}})
        << QStringList{u"video.r_frame_rate=24000/1001"_s}
        << u"mpeg1video cannot take 11 frames per second"_s << QString();
    // At half sample rates such as 22050 Hz, Layer II ends at 160 kbit/s; the 384 asked for exists
    // only at 32000 Hz and above.
    QTest::addRow("MPEG audio bit rate at a low sample rate")
        << panel({{u"ab"_s, u"384k"_s}, {u"ar"_s, u"22050"_s}, {u"ext"_s, u".mpg"_s}})
        << QStringList{u"audio.bit_rate=160000"_s} << u"mp2 cannot take 384 kbit/s"_s << QString();
    // Sun AU stores samples with the high byte first, so the big-endian form of the same 16-bit
    // sound takes the place of the little-endian one and no precision is lost.
    QTest::addRow("sound in the byte order the container holds")
        << panel({{u"acodec"_s, u"pcm_s16le"_s}, {u"ext"_s, u".au"_s}})
        << QStringList{u"audio.codec_name=pcm_s16be"_s}
        << u"Sun AU cannot hold pcm_s16le audio; using pcm_s16be"_s << QString();
    QTest::addRow("QuickTime under its old extension")
        << panel({{u"ext"_s, u".qt"_s}})
        << QStringList{u"format.format_name=mov,mp4,m4a,3gp,3g2,mj2"_s}
        << u"FFmpeg does not know .qt files"_s << QString();
    QTest::addRow("MPEG audio file holds MPEG audio only")
        << panel({{u"acodec"_s, u"pcm_u16le"_s}, {u"ext"_s, u".mpa"_s}})
        << QStringList{u"audio.codec_name=mp2"_s} << u"MP2 cannot hold pcm_u16le audio"_s
        << QString();

    // Refused before FFmpeg starts.
    QTest::addRow("video FFmpeg can only read")
        << panel({{u"vcodec"_s, u"4xm"_s}}) << QStringList() << QString() << u"4xm"_s;
    QTest::addRow("sound FFmpeg can only read")
        << panel({{u"acodec"_s, u"mace3"_s}}) << QStringList() << QString() << u"mace3"_s;
    // The message must contain the name as the user picked it, even where FFmpeg lists the codec
    // under a newer one.
    QTest::addRow("old name of a codec FFmpeg can only read")
        << panel({{u"vcodec"_s, u"vc9"_s}, {u"ext"_s, u".wmv"_s}}) << QStringList() << QString()
        << u"vc9"_s;
    QTest::addRow("CD track") << panel({{u"ext"_s, u".cda"_s}}) << QStringList() << QString()
                              << u".cda"_s;
    QTest::addRow("MIDI") << panel({{u"ext"_s, u".mid"_s}}) << QStringList() << QString()
                          << u".mid"_s;
    QTest::addRow("playlist") << panel({{u"ext"_s, u".m3u"_s}}) << QStringList() << QString()
                              << u".m3u"_s;
    QTest::addRow("player skin") << panel({{u"ext"_s, u".wmz"_s}}) << QStringList() << QString()
                                 << u".wmz"_s;
    // The codec is refused because of the container, yet the row names the codec, so the second
    // run replaces the video codec and keeps .avi.
    QTest::addRow("video AVI names no FourCC for")
        << panel({{u"vcodec"_s, u"qtrle"_s}}) << QStringList() << QString() << u"qtrle"_s;
    QTest::addRow("video MP4 cannot hold")
        << panel({{u"vcodec"_s, u"rpza"_s}, {u"ext"_s, u".mp4"_s}}) << QStringList() << QString()
        << u"rpza"_s;
    QTest::addRow("sound AIFF cannot hold")
        << panel({{u"acodec"_s, u"flac"_s}, {u"ext"_s, u".aiff"_s}}) << QStringList() << QString()
        << u"flac"_s;
}

// Runs one row. Without a refused choice it expects success and compares the probed fields;
// otherwise it expects exit code 1, no output and no hidden leftovers, then converts again with
// the suggested value in place of the refused one.
void tst_CustomFormatChoices::choices() {
    QFETCH(Panel, values);
    QFETCH(QStringList, checks);
    QFETCH(QString, notice);
    QFETCH(QString, refusedChoice);

    // Guards the table itself: a row with a value the lists do not offer would test something a
    // user cannot pick.
    QVERIFY2(values.isFromTheLists(), qPrintable(values.options() + u' ' + values.extension));
    const AdapterHarness::Run run = convert(values.options(), values.extension);
    const QString written = output(values.extension);
    if (refusedChoice.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QJsonObject probe = probeMedia(written);
        for (const QString &check : checks)
            QVERIFY2(probed(probe, check) == check.section(u'=', 1),
                     qPrintable(check + u" but found "_s + probed(probe, check)));
        // An empty notice leaves the output unexamined; it does not demand that the converter
        // print nothing.
        if (!notice.isEmpty())
            QVERIFY2(run.output.contains(u"avformat.dll: "_s + notice), qPrintable(run.output));
        return;
    }

    QCOMPARE(run.exitCode, 1);
    const QString message = run.lastLine();
    QVERIFY2(message.contains(refusedChoice), qPrintable(message));
    QVERIFY(!QFileInfo::exists(written));
    QVERIFY(AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
    // The suggestion works: the same values with it instead convert.
    const QString suggestion = suggestionIn(message);
    QVERIFY2(!suggestion.isEmpty(), qPrintable(message));
    Panel instead = values;
    // The field is found by comparison: "qtrle" equals the row's video codec and is replaced
    // there, while ".cda" equals neither codec and so falls through to the extension.
    if (refusedChoice == values.videoCodec)
        instead.videoCodec = suggestion;
    else if (refusedChoice == values.audioCodec)
        instead.audioCodec = suggestion;
    else
        instead.extension = suggestion;
    const AdapterHarness::Run again = convert(instead.options(), instead.extension);
    QVERIFY2(again.exitCode == 0, qPrintable(suggestion + u": "_s + again.output));
    QVERIFY(!probeMedia(output(instead.extension)).isEmpty());
}

// The command line contains -y, which permits overwriting, and still a refusal must leave an
// existing file with its old content.
void tst_CustomFormatChoices::refusalLeavesNothingAndStartsNoConversion() {
    const QString existing = output(u".cda"_s);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    const AdapterHarness::Run run = convert(Panel().options(), u".cda"_s);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.output.contains(u"Input #0"_s)); // FFmpeg never read the input
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    // Hidden files are listed too, so a temporary file left behind would appear beside clip.cda
    // and fail the comparison.
    QCOMPARE(QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"clip.cda"_s});
}

// A profile file may name an encoder this FFmpeg was built without; the
// run fails at once, naming it, before any output is begun.
void tst_CustomFormatChoices::missingLibraryEncoderFailsAtOnce() {
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    const QString withoutSvt = writeScript(
        u"ffmpeg-without-svtav1"_s,
        "case \"$*\" in\n"
        "  *-encoders*) '" +
            QFile::encodeName(ffmpeg) +
            "' \"$@\" | grep -v libsvtav1;"
            " exit 0;;\n"
            "  *encoder=libsvtav1*) echo \"Codec 'libsvtav1' is not recognized by FFmpeg.\";"
            " exit 0;;\n"
            "  *-h\\ *|*-decoders*|*/dev/null/*|*-format_whitelist\\ *) exec '" +
            QFile::encodeName(ffmpeg) +
            "' \"$@\";;\n"
            "esac\n"
            "echo started > '" +
            QFile::encodeName(m_dir.filePath(u"conversion-started"_s)) +
            "'\n"
            "exec '" +
            QFile::encodeName(ffmpeg) + "' \"$@\"\n");
    // What the shipped "WebM (AV1 + Opus)" profile asks for.
    const AdapterHarness::Run run =
        convert(u"-vcodec libsvtav1 -qscale 35 -acodec libopus -ab 128k"_s, u".webm"_s, withoutSvt);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lastLine(), u"This FFmpeg has no libsvtav1 video encoder. Choose another video "
                             "codec, for example vp9."_s);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"conversion-started"_s)));
    QVERIFY(QDir(m_work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void tst_CustomFormatChoices::crashIsNamedAsOne() {
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    // Answers questions, then dies the way FFmpeg 5.1's rpza encoder does.
    const QString crashing = writeScript(
        u"crashing-ffmpeg"_s, "[ \"$1\" = -hide_banner ] && exec '" + QFile::encodeName(ffmpeg) +
                                  "' \"$@\"\n"
                                  "echo 'munmap_chunk(): invalid pointer' >&2\n"
                                  "kill -ABRT $$\n");
    const AdapterHarness::Run run = convert(
        panel({{u"vcodec"_s, u"rpza"_s}, {u"s"_s, u"352x288"_s}}).options(), u".mov"_s, crashing);
    // Follows the shell's convention of 128 plus the signal number; SIGABRT is 6, which gives 134.
    QCOMPARE(run.exitCode, 128 + 6);
    // The last line names codecs and container, not the "munmap_chunk()" text that the script
    // printed before it died.
    QCOMPARE(run.lastLine(), u"FFmpeg crashed (signal 6) while writing rpza video and mp2 audio "
                             "to QuickTime; try another codec"_s);
    QVERIFY(AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
}

// When FFmpeg fails on something the converter could not foresee, its own
// cause is shown, with the destination's name, never the temporary file's
// and never FFmpeg's closing "Conversion failed!".
void tst_CustomFormatChoices::failureNamesNoTemporaryFile() {
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    // The empty loop leaves the script's last argument in $last, which is the path FFmpeg was told
    // to write. Three error lines follow, two with that path and one closing line without a cause,
    // so the converter has to pick the right line and also exchange the path in it.
    const QString failing = writeScript(
        u"failing-ffmpeg"_s, "[ \"$1\" = -hide_banner ] && exec '" + QFile::encodeName(ffmpeg) +
                                 "' \"$@\"\n"
                                 "for last; do :; done\n"
                                 "echo \"[NULL @ 0x55db7c01ee80] Could not open '$last'\" >&2\n"
                                 "echo \"$last: Invalid argument\" >&2\n"
                                 "echo 'Conversion failed!' >&2\n"
                                 "exit 1\n");
    const AdapterHarness::Run run = convert(Panel().options(), u".avi"_s, failing);
    QCOMPARE(run.exitCode, 1);
    // The script's middle line is the one expected, with the path it was given replaced by the
    // destination: "clip.avi: Invalid argument", preceded by the directory.
    QCOMPARE(run.lastLine(), output(u".avi"_s) + u": Invalid argument"_s);
    QVERIFY(!run.lastLine().contains(u".tmc"_s));
}

QTEST_GUILESS_MAIN(tst_CustomFormatChoices)
#include "tst_CustomFormatChoices.moc"
