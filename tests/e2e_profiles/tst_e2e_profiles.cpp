// Converts one short generated clip with every named output profile and
// reads each output back with ffprobe: the container its extension names and
// every value the profile asks for (size, frame rate, aspect, FourCC, codecs
// or the fallback the adapter announces, audio rate, channels, bit rate).
//
// trellin-convert prints each profile's converter command line, built from
// the catalogue as the window builds it; the test runs that line, so the
// converter adapter and this machine's FFmpeg convert and the adapter's
// notices can be read. "Custom Format" goes through trellin-convert's own run.

#include "ProfileCatalogue.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What a profile's extension gives: ffprobe's format_name, the start of the
// major brand for ISO media, and for audio-only containers the codec FFmpeg
// writes when the profile names none.
struct Container {
    const char16_t *extension;
    const char16_t *format;
    const char16_t *brand;
    bool audioOnly;
    const char16_t *defaultAudioCodec;
};

constexpr const char16_t *isoMedia = u"mov,mp4,m4a,3gp,3g2,mj2";

const Container containers[] = {
    {u".avi", u"avi", u"", false, u""},      {u".mpg", u"mpeg", u"", false, u""},
    {u".wmv", u"asf", u"", false, u""},      {u".rm", u"rm", u"", false, u""},
    {u".flv", u"flv", u"", false, u""},      {u".mov", isoMedia, u"qt", false, u""},
    {u".3gp", isoMedia, u"3gp", false, u""}, {u".3g2", isoMedia, u"3g2", false, u""},
    {u".mp3", u"mp3", u"", true, u"mp3"},    {u".wav", u"wav", u"", true, u"pcm_s16le"},
};

const Container *containerFor(const QString &extension) {
    for (const Container &container : containers) {
        if (extension == QStringView(container.extension))
            return &container;
    }
    return nullptr;
}

// What the output must show. Empty texts and zeros: not asked for, so not
// checked.
struct Expected {
    QString size;
    double frameRate = 0;
    QString aspect;
    QString videoCodec; // ffprobe's codec_name
    QString videoTag;   // lower case
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
    int audioBitrate = 0; // bits per second
};

QString profileValue(const OutputProfile &profile, SettingId id) {
    for (const SettingAssignment &assignment : profile.assignments) {
        if (assignment.setting == id)
            return assignment.value;
    }
    return {};
}

// "64k" gives 64000; the catalogue gives every bit rate with its unit.
int bitsPerSecond(const QString &rate) {
    return rate.endsWith(u'k') ? rate.chopped(1).toInt() * 1000 : rate.toInt();
}

Expected expectedFrom(const OutputProfile &profile, const Container &container) {
    Expected e;
    const auto value = [&profile](SettingId id) { return profileValue(profile, id); };
    e.size = value(SettingId::VideoSize);
    e.frameRate = value(SettingId::VideoFrameRate).toDouble();
    e.aspect = value(SettingId::VideoAspectRatio);
    const QString videoCodec = value(SettingId::VideoCodec);
    // The old "xvid" name asks for an MPEG-4 Visual encoder; in AVI the
    // adapter tags the stream XVID.
    const bool xvid = videoCodec == u"xvid"_s;
    e.videoCodec = xvid ? u"mpeg4"_s : videoCodec;
    e.videoTag = value(SettingId::VideoFourCCTag).toLower();
    if (e.videoTag.isEmpty() && xvid && QStringView(container.format) == u"avi")
        e.videoTag = u"xvid"_s;
    e.audioCodec = value(SettingId::AudioCodec);
    if (e.audioCodec.isEmpty())
        e.audioCodec = QString::fromUtf16(container.defaultAudioCodec);
    e.sampleRate = value(SettingId::AudioSamples).toInt();
    e.channels = value(SettingId::AudioChannels).toInt();
    e.audioBitrate = bitsPerSecond(value(SettingId::AudioBitrate));
    return e;
}

// "30000/1001" gives 29.97; anything unreadable gives 0.
double frameRate(const QString &fraction) {
    const QStringList parts = fraction.split(u'/');
    const double denominator = parts.size() == 2 ? parts.at(1).toDouble() : 0;
    return denominator > 0 ? parts.at(0).toDouble() / denominator : 0;
}

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &arguments) {
    const ProgramRun done = runProgram(program, arguments, ProgramOptions().timeout(120000));
    return {done.exitCode, done.out, done.err};
}

// Codec substitutions the adapter announces among FFmpeg's messages
// ("avformat.dll: ... audio; using mp2 instead", "... video; using flv
// (codec flv1) instead"): kind -> codec.
QMap<QString, QString> announcedCodecs(const QString &messages) {
    static const QRegularExpression using_(
        u"^avformat\\.dll: .*(video|audio)[^;\\n]*; using (\\S+)(?: \\(codec (\\S+)\\))? instead"_s,
        QRegularExpression::MultilineOption);
    QMap<QString, QString> codecs;
    for (auto it = using_.globalMatch(messages); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        codecs.insert(m.captured(1), m.captured(3).isEmpty() ? m.captured(2) : m.captured(3));
    }
    return codecs;
}

// Audio codecs that hold the asked bit rate exactly (constant bit rate).
bool keepsBitrate(const QString &codec) {
    return codec == u"mp3"_s || codec == u"mp2"_s;
}

} // namespace

class EndToEndProfilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_convert;
    QString m_clip;

    QString outputDir() const { return m_work.filePath(u"out"_s); }

    // trellin-convert with these arguments, the output folder and the clip.
    Run convertTool(const QStringList &arguments) {
        return run(m_convert, arguments + QStringList{u"-o"_s, outputDir(), m_clip});
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        const QString bin = qEnvironmentVariable("TRELLIN_BIN_DIR");
        m_convert = bin + u"/trellin-convert"_s;
        QVERIFY2(QFileInfo(m_convert).isExecutable(), qPrintable(m_convert));
        QVERIFY2(QFileInfo(bin + u"/avformat.dll"_s).isExecutable(), qPrintable(bin));
        QVERIFY2(!QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty(), "ffmpeg is needed");
        QVERIFY2(!QStandardPaths::findExecutable(u"ffprobe"_s).isEmpty(), "ffprobe is needed");

        // Two seconds of small 10 fps video with a mono tone at a rate no
        // profile asks for, so every rate and channel count seen comes from
        // the profile.
        m_clip = m_work.filePath(u"clip.mp4"_s);
        TestClipSpec spec;
        spec.size = u"320x240"_s;
        spec.frameRate = 10;
        spec.seconds = 2;
        spec.sampleRate = 32000;
        spec.channels = 1;
        spec.audioCodec = u"aac"_s;
        QByteArray errors;
        QVERIFY2(makeTestClip(m_clip, spec, &errors), errors.constData());
    }

    void init() {
        failOnUnexpectedWarnings();
        QVERIFY(QDir().mkpath(outputDir()));
    }
    void cleanup() { QDir(outputDir()).removeRecursively(); }

    void profile_data() {
        QTest::addColumn<QString>("name");
        int named = 0;
        for (const OutputProfile &profile : builtinProfiles()) {
            if (profile.name == customFormatName())
                continue;
            QTest::addRow("%s", qPrintable(profile.name)) << profile.name;
            ++named;
        }
        QCOMPARE(named, 28);
    }

    void profile() {
        QFETCH(QString, name);
        const OutputProfile *profile = findProfile(name);
        QVERIFY(profile);
        const Container *container = containerFor(profile->extension);
        QVERIFY2(container, qPrintable(u"no container known for "_s + profile->extension));

        const Run printed = convertTool({u"--print-command"_s, u"-p"_s, name});
        QCOMPARE(printed.exitCode, 0);
        QStringList line = QProcess::splitCommand(QString::fromLocal8Bit(printed.out).trimmed());
        QVERIFY(line.size() >= 4);
        const QString converter = line.takeFirst();
        const QString output = line.last();
        QCOMPARE(output, outputDir() + u"/clip"_s + profile->extension);

        const Run converted = run(converter, line);
        const QString messages = QString::fromLocal8Bit(converted.out + converted.err);
        QVERIFY2(converted.exitCode == 0, qPrintable(messages));
        QVERIFY2(QFileInfo(output).isFile(), qPrintable(output));
        QVERIFY(QFileInfo(output).size() > 0);
        // Nothing else is left beside the output, no temporary file either.
        QCOMPARE(
            QDir(outputDir())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(output).fileName()});

        const QJsonObject probe = probeMedia(output);
        QVERIFY2(!probe.isEmpty(), qPrintable(output));
        checkContainer(probe, *container);
        const QMap<QString, QString> announced = announcedCodecs(messages);
        if (!announced.isEmpty())
            qInfo() << "announced" << announced;
        Expected expected = expectedFrom(*profile, *container);
        expected.videoCodec = announced.value(u"video"_s, expected.videoCodec);
        expected.audioCodec = announced.value(u"audio"_s, expected.audioCodec);
        const QJsonObject video = firstStream(probe, u"video"_s);
        if (container->audioOnly)
            QVERIFY2(video.isEmpty(), "an audio file holds no video");
        else
            checkVideo(expected, video);
        checkAudio(expected, firstStream(probe, u"audio"_s));
    }

    // The advanced values given on the command line reach the output file.
    void customFormat() {
        const Run converted = convertTool(
            {u"-p"_s, u"Custom Format"_s, u"--extension"_s, u"mkv"_s, u"--video-codec"_s,
             u"mpeg4"_s, u"--video-bitrate"_s, u"512k"_s, u"--resolution"_s, u"176x144"_s,
             u"--audio-codec"_s, u"aac"_s, u"--audio-bitrate"_s, u"64k"_s, u"--sample-rate"_s,
             u"22050"_s, u"--channels"_s, u"2"_s});
        QVERIFY2(converted.exitCode == 0, converted.err.constData());
        const QString output = QString::fromLocal8Bit(converted.out).trimmed();
        QCOMPARE(output, outputDir() + u"/clip.mkv"_s);

        const QJsonObject probe = probeMedia(output);
        QVERIFY2(!probe.isEmpty(), qPrintable(output));
        const Container matroska = {u".mkv", u"matroska,webm", u"", false, u""};
        checkContainer(probe, matroska);
        Expected custom;
        custom.size = u"176x144"_s;
        custom.videoCodec = u"mpeg4"_s;
        custom.audioCodec = u"aac"_s;
        custom.sampleRate = 22050;
        custom.channels = 2;
        checkVideo(custom, firstStream(probe, u"video"_s));
        checkAudio(custom, firstStream(probe, u"audio"_s));
    }

private:
    void checkContainer(const QJsonObject &probe, const Container &container) {
        const QJsonObject format = probe.value(u"format"_s).toObject();
        QCOMPARE(format.value(u"format_name"_s).toString(), QString::fromUtf16(container.format));
        const QString brand = QString::fromUtf16(container.brand);
        if (!brand.isEmpty()) {
            const QString major =
                format.value(u"tags"_s).toObject().value(u"major_brand"_s).toString();
            QVERIFY2(major.startsWith(brand), qPrintable(major));
        }
        const double seconds = format.value(u"duration"_s).toString().toDouble();
        QVERIFY2(seconds > 1.5 && seconds < 3.0, qPrintable(QString::number(seconds)));
    }

    void checkVideo(const Expected &e, const QJsonObject &video) {
        QVERIFY2(!video.isEmpty(), "no video stream");
        if (!e.size.isEmpty()) {
            QCOMPARE(u"%1x%2"_s.arg(video.value(u"width"_s).toInt())
                         .arg(video.value(u"height"_s).toInt()),
                     e.size);
        }
        if (e.frameRate > 0) {
            const QString rate = video.value(u"avg_frame_rate"_s).toString();
            QVERIFY2(std::abs(frameRate(rate) - e.frameRate) < 0.01, qPrintable(rate));
        }
        if (!e.aspect.isEmpty())
            QCOMPARE(video.value(u"display_aspect_ratio"_s).toString(), e.aspect);
        if (!e.videoCodec.isEmpty())
            QCOMPARE(video.value(u"codec_name"_s).toString(), e.videoCodec);
        if (!e.videoTag.isEmpty())
            QCOMPARE(video.value(u"codec_tag_string"_s).toString().toLower(), e.videoTag);
    }

    void checkAudio(const Expected &e, const QJsonObject &audio) {
        QVERIFY2(!audio.isEmpty(), "no audio stream");
        const QString codec = audio.value(u"codec_name"_s).toString();
        if (!e.audioCodec.isEmpty())
            QCOMPARE(codec, e.audioCodec);
        if (e.sampleRate != 0)
            QCOMPARE(audio.value(u"sample_rate"_s).toString().toInt(), e.sampleRate);
        if (e.channels != 0)
            QCOMPARE(audio.value(u"channels"_s).toInt(), e.channels);
        if (e.audioBitrate != 0 && keepsBitrate(codec))
            QCOMPARE(audio.value(u"bit_rate"_s).toString().toInt(), e.audioBitrate);
    }
};

QTEST_GUILESS_MAIN(EndToEndProfilesTest)
#include "tst_e2e_profiles.moc"
