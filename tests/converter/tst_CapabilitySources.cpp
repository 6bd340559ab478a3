#include "AVC.h"
#include "AdapterHarness.h"
#include "ConverterContract.h"
#include "ProfileCatalogue.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "capabilities/EncoderCatalogue.h"
#include "capabilities/FfmpegCapabilities.h"
#include "capabilities/LinkedFfmpeg.h"
#include "capabilities/SameFfmpegLibraries.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"
#include "plan/SizedTranslation.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The two ways of learning what FFmpeg can write, side by side on this
// machine: FFmpeg's libraries (LinkedFfmpeg) and the ffmpeg program's answers
// read by the text parsers. Where the program runs on the same libraries,
// both must say the same of every encoder, format and extension the profiles
// use, so that a fault in either shows. With the libraries, translating a
// profile asks the program nothing, in the plan and in a conversion.
class tst_CapabilitySources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { failOnUnexpectedWarnings(); }

    void encodersAgree_data();
    void encodersAgree();
    void muxersAgree_data();
    void muxersAgree();
    void formatsAgree_data();
    void formatsAgree();
    void listedEncodersAndDecodersAreFound();
    void codecNameStandsForItsEncoder();

    void unreadableProgramKeepsTheFormatTable_data();
    void unreadableProgramKeepsTheFormatTable();

    void profilesAskNothing_data();
    void profilesAskNothing();
    void conversionAsksNothing_data();
    void conversionAsksNothing();

private:
    // The program's answer to a question, as the converter asks it, kept for
    // the test functions that ask again.
    QString ask(const QStringList &question);

    const QByteArray m_ffmpeg = "/usr/bin/ffmpeg";
    // Why the program's answers cannot be held against the libraries'; empty
    // when they can.
    QByteArray m_whyNot;
    QHash<QStringList, QString> m_answers;
    QTemporaryDir m_dir;
};

namespace {

// Every catalogue profile, built-in or shipped, as the window's job gives
// its converter line.
QStringList profileLine(const OutputProfile &profile, const QString &input, const QString &output) {
    QTimer timer;
    AVC job(&timer);
    job.setSourceFile(input);
    job.setDestFile(output + profile.extension);
    applyProfile(profile, job);
    job.setMaxOutputSize(profile.maxSize);
    return job.converterArguments(true);
}

QStringList rateTexts(const QList<FrameRate> &rates) {
    QStringList texts;
    for (const FrameRate &rate : rates)
        texts << rate.text();
    return texts;
}

} // namespace

void tst_CapabilitySources::initTestCase() {
    QVERIFY(m_dir.isValid());
    if (!QFile::exists(QFile::decodeName(m_ffmpeg)))
        m_whyNot = "no ffmpeg program in /usr/bin";
    else if (!SameFfmpegLibraries::usedBy(m_ffmpeg))
        m_whyNot = "the ffmpeg in /usr/bin runs on other FFmpeg libraries than this test";
}

QString tst_CapabilitySources::ask(const QStringList &question) {
    auto it = m_answers.find(question);
    if (it == m_answers.end()) {
        const ProgramRun run =
            runProgram(QFile::decodeName(m_ffmpeg), QStringList{u"-hide_banner"_s} + question,
                       ProgramOptions().timeout(30000).merged());
        it = m_answers.insert(question, QString::fromLocal8Bit(run.out));
    }
    return *it;
}

void tst_CapabilitySources::encodersAgree_data() {
    QTest::addColumn<QString>("name");
    // The profiles' encoders and their stand-ins, two that FFmpeg calls
    // experimental, and names FFmpeg knows no encoder of.
    for (const char16_t *name :
         {u"libx264",    u"libx265",    u"mpeg4",     u"libxvid",    u"libmp3lame",
          u"aac",        u"libopus",    u"libvorbis", u"h263",       u"libopencore_amrnb",
          u"mpeg1video", u"mpeg2video", u"mp2",       u"ac3",        u"flv",
          u"wmv1",       u"wmv2",       u"wmav1",     u"wmav2",      u"msmpeg4",
          u"rv10",       u"rv20",       u"real_144",  u"pcm_s16le",  u"pcm_s16be",
          u"mjpeg",      u"dvvideo",    u"libvpx",    u"libvpx-vp9", u"libaom-av1",
          u"libsvtav1",  u"flac",       u"libshine",  u"libtheora",  u"roqvideo",
          u"opus",       u"vorbis",     u"vc1",       u"nosuch"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(name))) << QString::fromUtf16(name);
}

void tst_CapabilitySources::encodersAgree() {
    QFETCH(QString, name);
    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    const EncoderDetails program =
        EncoderDetails::parse(ask({u"-h"_s, u"encoder="_s + name}), name);
    const EncoderDetails library = LinkedFfmpeg::encoder(name);
    QCOMPARE(library.presence, program.presence);
    QCOMPARE(library.experimental, program.experimental);
    QCOMPARE(library.pixelFormats, program.pixelFormats);
    QCOMPARE(rateTexts(library.frameRates), rateTexts(program.frameRates));
    QCOMPARE(library.sampleRates, program.sampleRates);
    QCOMPARE(library.channelCounts, program.channelCounts);
}

void tst_CapabilitySources::muxersAgree_data() {
    QTest::addColumn<QString>("name");
    for (const char16_t *name :
         {u"mp4", u"mov", u"ipod", u"avi",  u"matroska", u"3gp",   u"3g2",   u"mpeg",
          u"flv", u"asf", u"rm",   u"wav",  u"mp3",      u"ogg",   u"webm",  u"adts",
          u"ac3", u"amr", u"flac", u"opus", u"h264",     u"mjpeg", u"nosuch"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(name))) << QString::fromUtf16(name);
}

void tst_CapabilitySources::muxersAgree() {
    QFETCH(QString, name);
    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    const MuxerDetails program = MuxerDetails::parse(ask({u"-h"_s, u"muxer="_s + name}), name);
    const MuxerDetails library = LinkedFfmpeg::muxer(name);
    QCOMPARE(library.present, program.present);
    QCOMPARE(library.raw, program.raw);
    QCOMPARE(library.extensions, program.extensions);
    QCOMPARE(library.defaultVideoCodec, program.defaultVideoCodec);
    QCOMPARE(library.defaultAudioCodec, program.defaultAudioCodec);
}

void tst_CapabilitySources::formatsAgree_data() {
    QTest::addColumn<QString>("extension");
    for (const char16_t *extension :
         {u"mp4",  u"m4a", u"mov", u"avi",  u"mkv",  u"3gp",  u"3g2", u"mpg", u"mpeg",
          u"flv",  u"wmv", u"asf", u"rm",   u"wav",  u"mp3",  u"ogg", u"oga", u"webm",
          u"aac",  u"ac3", u"amr", u"flac", u"opus", u"h264", u"jpg", u"png", u"gif",
          u"m3u8", u"MP4", u"cda", u"mid",  u"xyz",  u""})
        QTest::addRow("\"%s\"", qPrintable(QString::fromUtf16(extension)))
            << QString::fromUtf16(extension);
}

void tst_CapabilitySources::formatsAgree() {
    QFETCH(QString, extension);
    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    const FormatProbe program = FormatProbe::parse(ask(FormatProbe::arguments(extension)));
    const FormatProbe library = LinkedFfmpeg::format(extension);
    QCOMPARE(library.answer, program.answer);
    QCOMPARE(library.muxer, program.muxer);
}

void tst_CapabilitySources::listedEncodersAndDecodersAreFound() {
    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    const QSet<QString> encoders = EncoderCatalogue::parseListing(ask({u"-encoders"_s}));
    const QSet<QString> decoders = EncoderCatalogue::parseListing(ask({u"-decoders"_s}));
    QVERIFY(encoders.size() > 50);
    QVERIFY(decoders.size() > 100);
    for (const QString &name : encoders)
        QVERIFY2(LinkedFfmpeg::encoder(name).isPresent(), qPrintable(name));
    for (const QString &name : decoders)
        QVERIFY2(LinkedFfmpeg::hasDecoder(name), qPrintable(name));
    QVERIFY(!LinkedFfmpeg::hasDecoder(u"nosuch"_s));
}

// "-c:v h264" writes with the encoder FFmpeg prefers for H.264, as the
// program does; a codec FFmpeg only reads has none.
void tst_CapabilitySources::codecNameStandsForItsEncoder() {
    const EncoderDetails x264 = LinkedFfmpeg::encoder(u"libx264"_s);
    if (!x264.isPresent())
        QSKIP("this FFmpeg has no libx264");
    const EncoderDetails h264 = LinkedFfmpeg::encoder(u"h264"_s);
    QVERIFY(h264.isPresent());
    QCOMPARE(h264.pixelFormats, x264.pixelFormats);
    QVERIFY(LinkedFfmpeg::encoder(u"vc1"_s).isAbsent());
    QVERIFY(LinkedFfmpeg::hasDecoder(u"vc1"_s));
}

void tst_CapabilitySources::profilesAskNothing_data() {
    QTest::addColumn<QStringList>("line");
    for (const OutputProfile &profile : outputProfiles()) {
        if (!isProgramProfile(profile.name) || profile.name == customFormatName())
            continue;
        const QStringList line = profileLine(profile, u"in.avi"_s, u"out"_s);
        // A size limit is planned from the input's length: conversionAsksNothing.
        if (!SizedTranslation::applies(ContractCommandLine::parse(line)))
            QTest::addRow("%s", qPrintable(profile.name)) << line;
    }
}

// The plan of every profile, with the libraries, asks the program nothing,
// and is the plan the program's answers give.
void tst_CapabilitySources::profilesAskNothing() {
    QFETCH(QStringList, line);
    const ContractCommandLine parsed = ContractCommandLine::parse(line);
    QVERIFY2(parsed.isValid(), qPrintable(parsed.error()));
    QStringList asked;
    FfmpegCapabilities libraries(
        [&asked](const QStringList &question) {
            asked << question.join(u' ');
            return QString();
        },
        &LinkedFfmpeg::answers());
    const FfmpegTranslator::Result fromLibraries = FfmpegTranslator::translate(parsed, libraries);
    QCOMPARE(asked, QStringList());
    QCOMPARE(libraries.questions(), QStringList());

    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    FfmpegCapabilities program([this](const QStringList &question) { return ask(question); });
    const FfmpegTranslator::Result fromProgram = FfmpegTranslator::translate(parsed, program);
    QCOMPARE(fromLibraries.options, fromProgram.options);
    QCOMPARE(fromLibraries.notices, fromProgram.notices);
    QCOMPARE(fromLibraries.refusal, fromProgram.refusal);
}

void tst_CapabilitySources::conversionAsksNothing_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("throughScript"); // ffmpeg started by a shell script
    for (const char16_t *name :
         {u"MP4 (H.264 + AAC)", u"MP3 Sound (MP3)", u"3GP (for Mobile)",
          u"AVI (MPEG4-XviD-Compatible)", u"Sony PSP (Normal)", u"MP4 for sharing (fits in 10 MB)"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(name)))
            << QString::fromUtf16(name) << false;
    // A script is not the same build: the converter asks it, and keeps the
    // answers in the folder, which shows that the count sees questions.
    QTest::addRow("MP4 (H.264 + AAC) through a script") << u"MP4 (H.264 + AAC)"_s << true;
}

// The converter keeps every answer of the program in the caller's answer
// folder: with the libraries, a conversion's plan leaves it empty.
void tst_CapabilitySources::conversionAsksNothing() {
    QFETCH(QString, profile);
    QFETCH(bool, throughScript);
    if (!m_whyNot.isEmpty())
        QSKIP(m_whyNot.constData());
    const QString clip = m_dir.filePath(u"clip.avi"_s);
    QVERIFY(QFile::exists(clip) || AdapterHarness::makeClip(clip, u"320x240"_s, 2));
    const OutputProfile *chosen = findProfile(profile);
    QVERIFY(chosen);

    QString ffmpeg = QFile::decodeName(m_ffmpeg);
    if (throughScript) {
        ffmpeg = m_dir.filePath(u"ffmpeg.sh"_s);
        QFile script(ffmpeg);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec " + m_ffmpeg + " \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QTemporaryDir answers; // private to this user, as the caller's folder must be
    QVERIFY(answers.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ConverterContract::ffmpegVariable), ffmpeg);
    environment.insert(QString::fromLatin1(ConverterContract::answerFolderVariable),
                       answers.path());

    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        QStringList{u"--explain"_s} + profileLine(*chosen, clip, m_dir.filePath(u"out"_s)),
        environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(u"would run: "_s), qPrintable(run.output));
    const QStringList kept = QDir(answers.path()).entryList(QDir::Files | QDir::Hidden);
    if (throughScript)
        QVERIFY2(!kept.isEmpty(), "the script was asked nothing");
    else
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join(u' ')));
}

// Another FFmpeg whose words this program cannot read (a later version's):
// which format an extension names comes from the libraries' table.
void tst_CapabilitySources::unreadableProgramKeepsTheFormatTable_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("muxer");
    QTest::newRow("mp4") << u"mp4"_s << int(FormatProbe::Answer::Writable) << u"mp4"_s;
    QTest::newRow("mkv") << u"mkv"_s << int(FormatProbe::Answer::Writable) << u"matroska"_s;
    QTest::newRow("mid") << u"mid"_s << int(FormatProbe::Answer::Unwritable) << QString();
}

void tst_CapabilitySources::unreadableProgramKeepsTheFormatTable() {
    QFETCH(QString, extension);
    QFETCH(int, answer);
    QFETCH(QString, muxer);
    FfmpegCapabilities capabilities([](const QStringList &) { return u"?? reworded ??"_s; },
                                    &LinkedFfmpeg::answersFor("/nonexistent/ffmpeg"));
    const FormatProbe &probe = capabilities.format(extension);
    QCOMPARE(int(probe.answer), answer);
    QCOMPARE(probe.muxer, muxer);
    // The program was asked: it is another FFmpeg.
    QVERIFY(!capabilities.questions().isEmpty());
}

QTEST_GUILESS_MAIN(tst_CapabilitySources)
#include "tst_CapabilitySources.moc"
