// Converts one short generated clip with every named output profile through
// trellin-convert, the converter adapter and the FFmpeg of this machine, and
// checks each output file with ffprobe.

#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What each profile asks for. Empty texts and zeros: the profile leaves it
// to the converter, so it is not checked.
struct Expectation {
    const char16_t *profile;
    const char16_t *container; // part of ffprobe's format_name
    const char16_t *brand;     // start of the major brand (ISO media only)
    const char16_t *size;
    const char16_t *videoCodec;
    const char16_t *videoTag;
    const char16_t *audioCodec;
    int sampleRate;
    int channels;
};

const Expectation expectations[] = {
    {u"AVI (MPEG4-DivX-Compatible)", u"avi", u"", u"640x480", u"mpeg4", u"divx", u"", 22050, 2},
    {u"AVI (MPEG4-DivX-Best Quality)", u"avi", u"", u"1024x768", u"mpeg4", u"divx", u"", 44100, 2},
    {u"AVI (MPEG4-XviD-Compatible)", u"avi", u"", u"640x480", u"mpeg4", u"xvid", u"", 22050, 2},
    {u"AVI (MPEG4-XviD-Best Quality)", u"avi", u"", u"1024x768", u"mpeg4", u"xvid", u"", 44100, 2},
    {u"iPOD Video (320x240) MPEG4", u"mpeg", u"", u"320x240", u"mpeg4", u"", u"aac", 44100, 2},
    {u"iPOD Video2 (640x480) MPEG4", u"mpeg", u"", u"640x480", u"mpeg4", u"", u"aac", 44100, 2},
    {u"iPhone Video", u"mpeg", u"", u"320x240", u"mpeg4", u"", u"aac", 44100, 2},
    {u"iPOD Nano (MP3)", u"mp3", u"", u"", u"", u"", u"mp3", 0, 0},
    {u"iPOD Mini (MP3)", u"mp3", u"", u"", u"", u"", u"mp3", 0, 0},
    {u"iPOD Shuffle (MP3)", u"mp3", u"", u"", u"", u"", u"mp3", 0, 0},
    {u"MPEG (Max Compatible)", u"mpeg", u"", u"", u"mpeg1video", u"", u"", 44100, 2},
    {u"MPEG (Best Quality)", u"mpeg", u"", u"", u"mpeg1video", u"", u"", 44100, 2},
    {u"WMV(WindowsMedia-Compatible)", u"asf", u"", u"", u"wmv2", u"", u"", 44100, 2},
    {u"WMV(WindowsMedia-Best Quality)", u"asf", u"", u"", u"wmv2", u"", u"", 0, 2},
    {u"RM (RealONE/RealPlayer)", u"rm", u"", u"", u"rv20", u"", u"", 44100, 2},
    {u"QuickTime MOV", u"mov", u"qt", u"320x240", u"", u"", u"aac", 44100, 2},
    {u"FLV (Flash Live Video)", u"flv", u"", u"352x288", u"h263", u"", u"mp3", 22050, 1},
    {u"Sony PSP (Normal)", u"avi", u"", u"368x208", u"mpeg4", u"", u"aac", 24000, 2},
    {u"Sony PSP (Excellent Quality)", u"avi", u"", u"368x208", u"mpeg4", u"", u"aac", 24000, 2},
    {u"Sony PSP (Minimal Size)", u"avi", u"", u"160x112", u"mpeg4", u"", u"aac", 24000, 2},
    {u"Sony PSP (PSP AVC)", u"avi", u"", u"368x208", u"h264", u"", u"aac", 48000, 2},
    {u"Zune MPEG-4 Video", u"avi", u"", u"320x240", u"mpeg4", u"", u"aac", 48000, 2},
    {u"Zune MPEG-4 AVC", u"avi", u"", u"320x240", u"h264", u"", u"aac", 48000, 2},
    {u"Zune WMV", u"asf", u"", u"320x240", u"wmv2", u"", u"mp3", 48000, 2},
    {u"3GP (for Mobile)", u"3gp", u"3gp", u"176x144", u"h263", u"", u"amr_nb", 8000, 1},
    {u"3G2 (for Mobile)", u"3g2", u"3g2", u"176x144", u"mpeg4", u"", u"amr_nb", 8000, 1},
    {u"WAVE Sound (WAV)", u"wav", u"", u"", u"", u"", u"pcm_s16le", 41000, 2},
    {u"MP3 Sound (MP3)", u"mp3", u"", u"", u"", u"", u"mp3", 44100, 2},
};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString ffmpegPath() {
    const QString chosen = qEnvironmentVariable("TRELLIN_FFMPEG");
    return chosen.isEmpty() ? QStandardPaths::findExecutable(u"ffmpeg"_s) : chosen;
}

// Codec substitutions the adapter announces ("... audio; using mp2
// instead", "... video; using flv (codec flv1) instead"): kind -> codec.
QMap<QString, QString> announcedCodecs(const QString &notices) {
    static const QRegularExpression using_(
        u"(video|audio)[^;\\n]*; using (\\S+)(?: \\(codec (\\S+)\\))? instead"_s);
    QMap<QString, QString> codecs;
    for (auto it = using_.globalMatch(notices); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        codecs.insert(m.captured(1), m.captured(3).isEmpty() ? m.captured(2) : m.captured(3));
    }
    return codecs;
}

} // namespace

class EndToEndProfilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_convert;
    QString m_adapter;
    QString m_clip;
    QString m_noticeFfmpeg;

    QString outputDir() const { return m_work.filePath(u"out"_s); }

    // What the adapter announces for this command line, learnt without
    // converting: its FFmpeg is replaced by one that lists the real
    // encoders and converts nothing.
    QString adapterNotices(const QString &commandLine) {
        QStringList tokens = QProcess::splitCommand(commandLine);
        const QString program = tokens.takeFirst();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TRELLIN_FFMPEG"_s, m_noticeFfmpeg);
        return QString::fromLocal8Bit(run(program, tokens, environment).err);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        const QString bin = qEnvironmentVariable("TRELLIN_BIN_DIR");
        m_convert = bin + u"/trellin-convert"_s;
        m_adapter = bin + u"/avformat.dll"_s;
        QVERIFY2(QFileInfo(m_convert).isExecutable(), qPrintable(m_convert));
        QVERIFY2(QFileInfo(m_adapter).isExecutable(), qPrintable(m_adapter));
        const QString ffmpeg = ffmpegPath();
        QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is needed");
        QVERIFY2(!QStandardPaths::findExecutable(u"ffprobe"_s).isEmpty(), "ffprobe is needed");

        // Two seconds of small, slow video with a mono tone at a rate no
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

        m_noticeFfmpeg = m_work.filePath(u"notice-ffmpeg"_s);
        QFile stub(m_noticeFfmpeg);
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\ncase \" $* \" in *\" -encoders \"*) exec '" +
                   QFile::encodeName(ffmpeg) + "' \"$@\";; esac\nexit 1\n");
        stub.close();
        QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void profile_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(expectations)); ++i)
            QTest::addRow("%s", qPrintable(QString::fromUtf16(expectations[i].profile))) << i;
    }

    void profile() {
        QFETCH(int, row);
        const Expectation &e = expectations[row];
        const QString name = QString::fromUtf16(e.profile);

        const Run printed =
            run(m_convert, {u"--print-command"_s, u"-p"_s, name, u"-o"_s, outputDir(), m_clip});
        QCOMPARE(printed.exitCode, 0);
        QVERIFY(QDir().mkpath(outputDir()));
        const QString notices = adapterNotices(QString::fromLocal8Bit(printed.out).trimmed());
        const QMap<QString, QString> announced = announcedCodecs(notices);
        if (!announced.isEmpty())
            qInfo().noquote() << notices.trimmed();

        const Run converted = run(m_convert, {u"-p"_s, name, u"-o"_s, outputDir(), m_clip});
        QVERIFY2(converted.exitCode == 0, converted.err.constData());
        const QString output = QString::fromLocal8Bit(converted.out).trimmed();
        QVERIFY2(QFileInfo(output).isFile(), qPrintable(output));
        QVERIFY(QFileInfo(output).size() > 0);

        const QJsonObject probe = probeMedia(output);
        QVERIFY2(!probe.isEmpty(), qPrintable(output));
        const QJsonObject format = probe.value(u"format"_s).toObject();
        const QString formatName = format.value(u"format_name"_s).toString();
        QVERIFY2(formatName.split(u',').contains(QString::fromUtf16(e.container)),
                 qPrintable(formatName));
        const QString brand = QString::fromUtf16(e.brand);
        if (!brand.isEmpty()) {
            const QString major =
                format.value(u"tags"_s).toObject().value(u"major_brand"_s).toString();
            QVERIFY2(major.startsWith(brand), qPrintable(major));
        }
        const double seconds = format.value(u"duration"_s).toString().toDouble();
        QVERIFY2(seconds > 1.5 && seconds < 3.0, qPrintable(QString::number(seconds)));

        checkVideo(e, firstStream(probe, u"video"_s), announced.value(u"video"_s));
        checkAudio(e, firstStream(probe, u"audio"_s), announced.value(u"audio"_s));
    }

    // The advanced values given on the command line reach the output file.
    void customFormat() {
        const Run converted = run(m_convert, {u"-p"_s,
                                              u"Custom Format"_s,
                                              u"--extension"_s,
                                              u"mkv"_s,
                                              u"--video-codec"_s,
                                              u"mpeg4"_s,
                                              u"--video-bitrate"_s,
                                              u"512k"_s,
                                              u"--resolution"_s,
                                              u"176x144"_s,
                                              u"--audio-codec"_s,
                                              u"aac"_s,
                                              u"--audio-bitrate"_s,
                                              u"64k"_s,
                                              u"--sample-rate"_s,
                                              u"22050"_s,
                                              u"--channels"_s,
                                              u"2"_s,
                                              u"-o"_s,
                                              outputDir(),
                                              m_clip});
        QVERIFY2(converted.exitCode == 0, converted.err.constData());
        const QString output = QString::fromLocal8Bit(converted.out).trimmed();
        QCOMPARE(output, outputDir() + u"/clip.mkv"_s);

        const QJsonObject probe = probeMedia(output);
        QVERIFY2(!probe.isEmpty(), qPrintable(output));
        QVERIFY(probe.value(u"format"_s)
                    .toObject()
                    .value(u"format_name"_s)
                    .toString()
                    .contains(u"matroska"_s));
        const Expectation custom = {u"Custom Format", u"",   u"", u"176x144", u"mpeg4", u"",
                                    u"aac",           22050, 2};
        checkVideo(custom, firstStream(probe, u"video"_s), QString());
        checkAudio(custom, firstStream(probe, u"audio"_s), QString());
    }

    void cleanup() { QDir(outputDir()).removeRecursively(); }

private:
    void checkVideo(const Expectation &e, const QJsonObject &video, const QString &announcedCodec) {
        const QString size = QString::fromUtf16(e.size);
        const QString codec =
            announcedCodec.isEmpty() ? QString::fromUtf16(e.videoCodec) : announcedCodec;
        const QString tag = QString::fromUtf16(e.videoTag);
        if (size.isEmpty() && codec.isEmpty())
            return;
        QVERIFY2(!video.isEmpty(), "no video stream");
        if (!size.isEmpty()) {
            QCOMPARE(u"%1x%2"_s.arg(video.value(u"width"_s).toInt())
                         .arg(video.value(u"height"_s).toInt()),
                     size);
        }
        if (!codec.isEmpty())
            QCOMPARE(video.value(u"codec_name"_s).toString(), codec);
        if (!tag.isEmpty())
            QCOMPARE(video.value(u"codec_tag_string"_s).toString().toLower(), tag);
    }

    void checkAudio(const Expectation &e, const QJsonObject &audio, const QString &announcedCodec) {
        const QString codec =
            announcedCodec.isEmpty() ? QString::fromUtf16(e.audioCodec) : announcedCodec;
        QVERIFY2(!audio.isEmpty(), "no audio stream");
        if (!codec.isEmpty())
            QCOMPARE(audio.value(u"codec_name"_s).toString(), codec);
        if (e.sampleRate != 0)
            QCOMPARE(audio.value(u"sample_rate"_s).toString().toInt(), e.sampleRate);
        if (e.channels != 0)
            QCOMPARE(audio.value(u"channels"_s).toInt(), e.channels);
    }
};

QTEST_GUILESS_MAIN(EndToEndProfilesTest)
#include "tst_e2e_profiles.moc"
