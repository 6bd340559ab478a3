/*
 * Starts the built converter as a child process, mostly on clips made by the real FFmpeg, and
 * judges it from outside: by its exit status, by what it prints and by the files it leaves. The
 * clips are made once in one temporary folder, while a second folder is emptied before each test,
 * so a test can compare that folder's whole listing with what it expects and so catch a forgotten
 * temp file. A typical test builds an argument list, runs the converter through AdapterHarness,
 * checks the status and then reads the output back with ffprobe. Where the real FFmpeg would not
 * show enough, a shell script takes its place through the TRELLIN_FFMPEG variable.
 */
#include "AdapterHarness.h"
#include "ProgramRun.h"
#include "RealtimeFfmpeg.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The converter program run as the window runs it, against the real FFmpeg.
class tst_ConverterAdapter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void workedExampleGivesWmv();
    void legacyOptionsTakeEffect_data();
    void legacyOptionsTakeEffect();
    void valueWithBlanksSplitsIntoOptions();
    void realMediaTakesAnySourceSize();
    void fileNames_data();
    void fileNames();
    void usageErrors_data();
    void usageErrors();
    void ownInputRefused_data();
    void ownInputRefused();
    void outputsRefusedUpFront_data();
    void outputsRefusedUpFront();
    void fileUrlOutputNamesTheFile();
    void failingRunKeepsExistingDestination();
    void existingDestinationNeedsOverwrite();
    void linkedDestinationIsReplaced();
    void stopMidRun_data();
    void stopMidRun();
    void missingFfmpeg_data();
    void missingFfmpeg();
    void ffmpegStatusAndOutputPassThrough_data();
    void ffmpegStatusAndOutputPassThrough();
    void progressBetweenLogLines_data();
    void progressBetweenLogLines();
    void profilesAreDelivered_data();
    void profilesAreDelivered();

private:
    // Builds the absolute path of a name in the work folder. Tests that need a relative name pass
    // the bare name and set the working directory instead.
    QString path(const QString &name) const { return m_work.filePath(name); }
    QByteArray digest(const QString &file) const;
    QString writeFakeFfmpeg(int status);

    QTemporaryDir m_dir;  // clips made once
    QTemporaryDir m_work; // emptied before every test function
    QString m_clip;
    QString m_streamClip;
};

namespace {

// Writes the size as FFmpeg's -s option does, for example "320x240". A stream that is missing or
// has no size gives "0x0", so a comparison fails instead of passing by accident.
QString sizeOf(const QJsonObject &video) {
    return u"%1x%2"_s.arg(video.value(u"width"_s).toInt()).arg(video.value(u"height"_s).toInt());
}

// Hidden entries are included because the converter's temp files begin with a dot. QDir::System
// adds pipes and links that lead nowhere, which stopMidRun and outputsRefusedUpFront put in the
// folder and expect to find again. The list comes sorted by name, so it can be compared with a
// literal list.
QStringList folderEntries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Where each chapter of the file ends, in seconds, as ffprobe reads them.
QList<double> chapterEnds(const QString &file) {
    const ProgramRun run = runProgram(
        u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_chapters"_s, u"-of"_s, u"json"_s, file});
    QList<double> ends;
    const QJsonArray chapters =
        QJsonDocument::fromJson(run.out).object().value(u"chapters"_s).toArray();
    // ffprobe gives end_time as text, such as "30.000000", hence the step through a string. If
    // ffprobe fails, the JSON is empty and so is the list, which the callers' comparisons then
    // reject.
    for (const QJsonValue &chapter : chapters)
        ends << chapter.toObject().value(u"end_time"_s).toString().toDouble();
    return ends;
}

// A short write counts as a failure too. The file is closed when the function returns, so FFmpeg
// can read it straight afterwards.
bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// Makes the clips that the tests share. A failed check here makes Qt Test skip the test functions,
// so they can take the clips for granted.
void tst_ConverterAdapter::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(AdapterHarness::adapterPath()));
    m_clip = m_dir.filePath(u"clip.avi"_s);
    QVERIFY(AdapterHarness::makeClip(m_clip, u"160x120"_s, 1.0));
    // A long MPEG program stream for stopMidRun: it can be read from front to back through a pipe,
    // without seeking, and is still usable when its end never arrives.
    m_streamClip = m_dir.filePath(u"stream.mpg"_s);
    QVERIFY(AdapterHarness::makeClip(m_streamClip, u"160x120"_s, 30.0,
                                     u"-c:v mpeg1video -c:a mp2 -f mpeg"_s));
    QVERIFY(AdapterHarness::makeClip(m_dir.filePath(u"two seconds.avi"_s), u"320x240"_s, 2.0));
    // Five seconds of media with chapters that run on to a minute.
    const QString chapters = m_dir.filePath(u"chapters.txt"_s);
    // With a time base of 1/1000 the numbers are milliseconds: END=30000 is 30 seconds and
    // END=60000 is 60 seconds, both far past the five seconds of media.
    QVERIFY(writeText(chapters,
                      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=30000\ntitle=One\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\ntitle=Two\n"));
    const QString chaptered = m_dir.filePath(u"chapters past the end.mkv"_s);
    // Picture and sound come from the two generated inputs, 0 and 1. The text file is input 2 and
    // gives only its chapters, through -map_chapters.
    const ProgramRun made = runProgram(u"ffmpeg"_s, {u"-nostdin"_s,
                                                     u"-v"_s,
                                                     u"error"_s,
                                                     u"-f"_s,
                                                     u"lavfi"_s,
                                                     u"-i"_s,
                                                     u"testsrc2=size=320x240:rate=25:duration=5"_s,
                                                     u"-f"_s,
                                                     u"lavfi"_s,
                                                     u"-i"_s,
                                                     u"sine=frequency=440:duration=5"_s,
                                                     u"-i"_s,
                                                     chapters,
                                                     u"-map"_s,
                                                     u"0"_s,
                                                     u"-map"_s,
                                                     u"1"_s,
                                                     u"-map_chapters"_s,
                                                     u"2"_s,
                                                     u"-c:v"_s,
                                                     u"mpeg4"_s,
                                                     chaptered});
    QVERIFY2(made.succeeded(), made.err.constData());
    // Makes sure that the chapters really reached the source with their late ends. Without them
    // profilesAreDelivered would have nothing to cut.
    QCOMPARE(chapterEnds(chaptered), (QList<double>{30, 60}));
}

// Qt Test calls this before each data row as well, so rows of one table don't see each other's
// files. The stricter handling of warnings is also set afresh each time.
void tst_ConverterAdapter::init() {
    failOnUnexpectedWarnings();
    for (const QString &entry : folderEntries(m_work.path())) {
        const QFileInfo info(path(entry));
        // QFileInfo::isDir() follows links, so a link to a folder must be singled out and removed
        // as a file. Removing it recursively could delete what it leads to.
        QVERIFY(info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                  : QFile::remove(info.filePath()));
    }
}

QByteArray tst_ConverterAdapter::digest(const QString &file) const {
    QFile f(file);
    // A file that cannot be read gives an empty digest, which differs from the 20 bytes of any
    // SHA-1. A file that has vanished therefore fails the comparison with its expected content.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// A complete line with old option names, including a bit rate and -sameq together. The output name
// has a blank, and the size differs from the clip's 160x120, so the result shows that the values
// were applied.
void tst_ConverterAdapter::workedExampleGivesWmv() {
    const QString output = path(u"my clip.wmv"_s);
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, m_clip, u"-y"_s, u"-b"_s, u"1500k"_s, u"-r"_s, u"29.97"_s, u"-s"_s, u"320x240"_s,
         u"-vcodec"_s, u"wmv2"_s, u"-sameq"_s, u"-ab"_s, u"128k"_s, u"-ar"_s, u"48000"_s, u"-ac"_s,
         u"2"_s, output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    const QJsonObject probed = probeMedia(output);
    // ffprobe reports the container of a .wmv file as asf.
    QCOMPARE(probed.value(u"format"_s).toObject().value(u"format_name"_s).toString(), u"asf"_s);
    const QJsonObject video = firstStream(probed, u"video"_s);
    QCOMPARE(video.value(u"codec_name"_s).toString(), u"wmv2"_s);
    QCOMPARE(sizeOf(video), u"320x240"_s);
    const QJsonObject audio = firstStream(probed, u"audio"_s);
    QCOMPARE(audio.value(u"sample_rate"_s).toString(), u"48000"_s);
    QCOMPARE(audio.value(u"channels"_s).toInt(), 2);
    // The finished file must stand alone: a temp file left beside it would appear in this listing.
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"my clip.wmv"_s});
}

// Each row gives one option or a small group, and the single ffprobe field that shows its effect.
// Where an option sets a value, choose one that the plain clip would not give: the width 208, for
// instance, cannot come from the clip's 160.
void tst_ConverterAdapter::legacyOptionsTakeEffect_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("part"); // "video", "audio" or "format"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::addRow("-s") << u"-s 208x96"_s << u"o.avi"_s << u"video"_s << u"width"_s << u"208"_s;
    // The rounded 29.97 must arrive as the exact fraction 30000/1001, which is the form in which
    // ffprobe prints a frame rate.
    QTest::addRow("-r") << u"-r 29.97"_s << u"o.avi"_s << u"video"_s << u"r_frame_rate"_s
                        << u"30000/1001"_s;
    QTest::addRow("-vcodec") << u"-vcodec wmv2"_s << u"o.wmv"_s << u"video"_s << u"codec_name"_s
                             << u"wmv2"_s;
    QTest::addRow("-vcodec xvid") << u"-vcodec xvid"_s << u"o.avi"_s << u"video"_s
                                  << u"codec_tag_string"_s << u"XVID"_s;
    QTest::addRow("-vtag") << u"-vcodec mpeg4 -vtag DIVX"_s << u"o.avi"_s << u"video"_s
                           << u"codec_tag_string"_s << u"DIVX"_s;
    QTest::addRow("-aspect") << u"-aspect 16:9"_s << u"o.avi"_s << u"video"_s
                             << u"display_aspect_ratio"_s << u"16:9"_s;
    QTest::addRow("-sameq -deinterlace")
        << u"-vcodec mpeg1video -sameq -deinterlace"_s << u"o.mpg"_s << u"video"_s
        << u"codec_name"_s << u"mpeg1video"_s;
    // The ending .bin names no format, so mp3 can only have come from -f.
    QTest::addRow("-f") << u"-f mp3"_s << u"o.bin"_s << u"format"_s << u"format_name"_s << u"mp3"_s;
    QTest::addRow("-acodec mp3") << u"-acodec mp3"_s << u"o.avi"_s << u"audio"_s << u"codec_name"_s
                                 << u"mp3"_s;
    QTest::addRow("-ab") << u"-acodec mp3 -ab 64k"_s << u"o.mp3"_s << u"audio"_s << u"bit_rate"_s
                         << u"64000"_s;
    QTest::addRow("-ar") << u"-ar 22050"_s << u"o.avi"_s << u"audio"_s << u"sample_rate"_s
                         << u"22050"_s;
    QTest::addRow("-ac") << u"-ac 1"_s << u"o.avi"_s << u"audio"_s << u"channels"_s << u"1"_s;
}

void tst_ConverterAdapter::legacyOptionsTakeEffect() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QString, part);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        QStringList{u"-i"_s, m_clip, u"-y"_s} + options.split(u' ') + QStringList{path(output)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    const QJsonObject probed = probeMedia(path(output));
    // The container's fields sit in one "format" object, those of picture and sound in the first
    // stream of that kind.
    const QJsonObject object =
        part == u"format"_s ? probed.value(u"format"_s).toObject() : firstStream(probed, part);
    // ffprobe writes some fields as JSON numbers (width, channels) and others as strings
    // (sample_rate, bit_rate). Going through QVariant turns both into text, so the number 208
    // equals "208".
    QCOMPARE(object.value(field).toVariant().toString(), expected);
}

void tst_ConverterAdapter::valueWithBlanksSplitsIntoOptions() {
    // An audio bit rate typed as "64k -ar 22050" reaches the converter as
    // separate arguments, so the second part works as its own option.
    const QString output = path(u"o.avi"_s);
    // Gives the three arguments "64k", "-ar" and "22050". The first is the value of the -ab in
    // front of them, and the other two form an option of their own.
    const QStringList tokens = u"64k -ar 22050"_s.split(u' ');
    AdapterHarness::Run run = AdapterHarness::runAdapter(
        QStringList{u"-i"_s, m_clip, u"-y"_s, u"-ab"_s} + tokens + QStringList{output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    const QJsonObject audio = firstStream(probeMedia(output), u"audio"_s);
    QCOMPARE(audio.value(u"sample_rate"_s).toString(), u"22050"_s);

    // A split that leaves a stray word is refused before anything is written.
    QVERIFY(QFile::remove(output));
    // Here "large" follows a complete "-s 320x240", so two words are left where just one output
    // name can stand. Status 2 is the one these tests expect for a faulty command line.
    run = AdapterHarness::runAdapter(
        QStringList{u"-i"_s, m_clip, u"-y"_s, u"-s"_s, u"320x240"_s, u"large"_s, output});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(folderEntries(m_work.path()).isEmpty());
}

void tst_ConverterAdapter::realMediaTakesAnySourceSize() {
    // RealVideo 2 needs sides that are multiples of 4; the RealMedia profile
    // gives no size, so a 202x150 source is trimmed to 200x148.
    const QString source = path(u"odd size.avi"_s);
    // Both sides are two more than a multiple of 4 (202 = 50 * 4 + 2, 150 = 37 * 4 + 2), so width
    // and height are both put to the test.
    QVERIFY(AdapterHarness::makeClip(source, u"202x150"_s, 0.5));
    const QString output = path(u"odd size.rm"_s);
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, source, u"-y"_s, u"-vcodec"_s, u"rv20"_s, u"-deinterlace"_s, u"-sameq"_s,
         u"-ar"_s, u"44100"_s, u"-ac"_s, u"2"_s, output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    const QJsonObject video = firstStream(probeMedia(output), u"video"_s);
    QCOMPARE(video.value(u"codec_name"_s).toString(), u"rv20"_s);
    QCOMPARE(sizeOf(video), u"200x148"_s);
}

// The titles get .avi and .mp4 added, so "only a dash" becomes "-.avi" and "-.mp4". The two blanks
// in a row in the first title would show a name that was split and joined again.
void tst_ConverterAdapter::fileNames_data() {
    QTest::addColumn<QString>("title");

    QTest::addRow("blanks") << u"my holiday  clip"_s;
    QTest::addRow("quotes") << u"it's \"quoted\""_s;
    QTest::addRow("leading dash") << u"-y clip"_s;
    QTest::addRow("only a dash") << u"-"_s;
    QTest::addRow("non-ASCII") << u"Müller – 東京 ñ"_s;
}

void tst_ConverterAdapter::fileNames() {
    QFETCH(QString, title);

    QVERIFY(QFile::copy(m_clip, path(title + u".avi"_s)));
    // Relative names, as a user at a shell would give them.
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, title + u".avi"_s, u"-y"_s, u"-vcodec"_s, u"mpeg4"_s, title + u".mp4"_s},
        QProcessEnvironment::systemEnvironment(), m_work.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    const QJsonObject probed = probeMedia(path(title + u".mp4"_s));
    QCOMPARE(firstStream(probed, u"video"_s).value(u"codec_name"_s).toString(), u"mpeg4"_s);
    // Two entries are the copied source and the output. Their names are checked by the copy and by
    // the probe above.
    QCOMPARE(folderEntries(m_work.path()).size(), 2);
}

// Each row is written as one text and split at blanks later, so an argument in this table cannot
// contain a blank itself.
void tst_ConverterAdapter::usageErrors_data() {
    QTest::addColumn<QString>("arguments"); // IN and OUT stand for the files
    QTest::addColumn<QString>("message");

    QTest::addRow("unknown option") << u"-i IN -y -vf scale=2:2 OUT"_s << u"Unknown option -vf"_s;
    // One word follows -ar, and it could be either the value or the output. The expected message
    // complains of the option's missing value, not of a missing output.
    QTest::addRow("missing value") << u"-i IN -y -ar OUT"_s << u"Option -ar needs a value"_s;
    QTest::addRow("missing input") << u"-y -ar 8000 OUT"_s << u"No input file given"_s;
    QTest::addRow("missing output") << u"-i IN -y"_s << u"No output file given"_s;
    QTest::addRow("only an input") << u"-i IN"_s << u"No output file given"_s;
    QTest::addRow("no arguments") << QString() << u"No input file given"_s;
}

void tst_ConverterAdapter::usageErrors() {
    QFETCH(QString, arguments);
    QFETCH(QString, message);

    QStringList list = arguments.split(u' ', Qt::SkipEmptyParts);
    // The marks are replaced after the split, so a path with blanks would stay one argument. The
    // replacement works inside each element, so a row's options must not contain IN or OUT in
    // capitals.
    list.replaceInStrings(u"IN"_s, m_clip);
    list.replaceInStrings(u"OUT"_s, path(u"o.avi"_s));
    const AdapterHarness::Run run = AdapterHarness::runAdapter(list);
    QCOMPARE(run.exitCode, 2);
    // The error must be one line, with no usage text around it and nothing from FFmpeg.
    QCOMPARE(run.output.count(u'\n'), 1);
    QVERIFY2(run.lastLine().contains(message), qPrintable(run.lastLine()));
    QVERIFY(folderEntries(m_work.path()).isEmpty());
}

// The first column says what the output is: the input's own path, a symbolic link to it or a hard
// link. The second varies how the input is written, so that the same file must be recognised
// behind each spelling.
void tst_ConverterAdapter::ownInputRefused_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input"); // as given; IN stands for the input's absolute path

    QTest::addRow("same path") << u"same"_s << u"IN"_s;
    QTest::addRow("symbolic link") << u"symlink"_s << u"IN"_s;
    QTest::addRow("hard link") << u"hardlink"_s << u"IN"_s;
    QTest::addRow("relative name") << u"same"_s << u"clip.avi"_s;
    QTest::addRow("through ..") << u"same"_s << u"sub/../clip.avi"_s;
    QTest::addRow("file: URL") << u"same"_s << u"file:IN"_s;
    QTest::addRow("file: URL, relative") << u"same"_s << u"file:clip.avi"_s;
    QTest::addRow("file:// URL") << u"same"_s << u"file://IN"_s;
    // %2E stands for a dot, so the name matches clip.avi only after decoding.
    QTest::addRow("file: URL, percent-encoded") << u"same"_s << u"file:clip%2Eavi"_s;
    QTest::addRow("file: URL to a link") << u"symlink"_s << u"file://IN"_s;
    QTest::addRow("inside cache:") << u"same"_s << u"cache:file:IN"_s;
    // concat: joins the files between the bars. The input is the second of them, so looking at the
    // first piece alone would not find it.
    QTest::addRow("inside concat:") << u"same"_s << u"concat:other.avi|IN"_s;
}

void tst_ConverterAdapter::ownInputRefused() {
    QFETCH(QString, how);
    QFETCH(QString, input);

    const QString file = path(u"clip.avi"_s);
    QVERIFY(QFile::copy(m_clip, file));
    // The row with ".." passes through this folder, and the system resolves such a path only if
    // the folder exists.
    QVERIFY(QDir(m_work.path()).mkdir(u"sub"_s));
    QString output = file;
    // A link to the input is refused as an output, although a link to another file may be
    // replaced, as linkedDestinationIsReplaced shows.
    if (how == u"symlink"_s) {
        output = path(u"link.avi"_s);
        QVERIFY(QFile::link(file, output));
    } else if (how == u"hardlink"_s) {
        output = path(u"hard.avi"_s);
        // A hard link has a different name and no trace of the first one, so comparing paths
        // cannot reveal it. The two names share only the file itself.
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(output).constData()),
                 0);
    }
    // Rows with a relative name contain no IN and stay as they are. They work because the run
    // below starts in the work folder.
    input.replace(u"IN"_s, file);
    const QByteArray before = digest(file);
    const QStringList entries = folderEntries(m_work.path());
    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, input, u"-y"_s, u"-s"_s, u"80x60"_s, output},
                                   QProcessEnvironment::systemEnvironment(), m_work.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.lastLine().contains(u"would replace the input file"_s),
             qPrintable(run.lastLine()));
    QCOMPARE(digest(file), before);
    // The listing was taken after the links and the folder were made, so any difference comes from
    // the converter.
    QCOMPARE(folderEntries(m_work.path()), entries);
}

// Status 2 goes with outputs of a kind the converter does not accept, status 1 with those where
// the expected message is the system's own.
void tst_ConverterAdapter::outputsRefusedUpFront_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output"); // relative to the work folder unless a URL
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString url = u"the output must be a file, not a URL"_s;
    const QString several = u"outputs of several files"_s;
    QTest::addRow("pipe: URL") << QString() << u"pipe:1"_s << 2 << url;
    QTest::addRow("http: URL") << QString() << u"http://localhost:9/out.avi"_s << 2 << url;
    QTest::addRow("image sequence") << QString() << u"frame%03d.png"_s << 2 << several;
    QTest::addRow("image sequence by -f") << u"-f image2"_s << u"frame%d.jpg"_s << 2 << several;
    QTest::addRow("HLS playlist") << QString() << u"list.m3u8"_s << 2 << several;
    QTest::addRow("DASH manifest") << QString() << u"stream.mpd"_s << 2 << several;
    QTest::addRow("segment muxer") << u"-f segment"_s << u"part.ts"_s << 2 << several;
    QTest::addRow("link to a missing file")
        << QString() << u"dangling.avi"_s << 2 << u"it is a link to a file that does not exist"_s;
    QTest::addRow("name ending in a slash") << QString() << u"new/"_s << 1 << u"Is a directory"_s;
    // The system resolves the name: a missing folder on the way fails, as
    // it fails for FFmpeg, even when ".." would lead out of it as text.
    QTest::addRow("missing folder before ..")
        << QString() << u"missing/../out.avi"_s << 1 << u"No such file or directory"_s;
}

void tst_ConverterAdapter::outputsRefusedUpFront() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(QString, message);

    // The dangling link is made for every row, though one row uses it, and before the listing is
    // taken, so it belongs to the expected state.
    QVERIFY(QFile::link(path(u"nowhere.avi"_s), path(u"dangling.avi"_s)));
    const QStringList entries = folderEntries(m_work.path());
    // A colon marks the URL rows, which are passed on unchanged. The others become absolute paths,
    // so a file name in this table must not contain a colon.
    const QString destination = output.contains(u':') ? output : path(output);
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        QStringList{u"-i"_s, m_clip, u"-y"_s} + options.split(u' ', Qt::SkipEmptyParts) +
        QStringList{destination});
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.output.count(u'\n'), 1);
    // The destination must be quoted exactly as given. Both texts go in through a single arg()
    // call, so the percent sign in "frame%03d.png" is not examined as a place marker.
    QVERIFY2(run.lastLine().startsWith(u"Cannot write to \"%1\": %2"_s.arg(destination, message)),
             qPrintable(run.lastLine()));
    QCOMPARE(folderEntries(m_work.path()), entries);
}

void tst_ConverterAdapter::fileUrlOutputNamesTheFile() {
    // As FFmpeg reads it: the rest after "file:" is the path.
    const QString output = path(u"by url.avi"_s);
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, m_clip, u"-y"_s, u"-s"_s, u"80x60"_s, u"file:"_s + output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    QCOMPARE(sizeOf(firstStream(probeMedia(output), u"video"_s)), u"80x60"_s);
    // Also shows that no file was made with "file:" as part of its name.
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"by url.avi"_s});
}

void tst_ConverterAdapter::failingRunKeepsExistingDestination() {
    const QString output = path(u"kept.avi"_s);
    QFile existing(output);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("precious bytes");
    existing.close();

    // No encoder has this name, so the real FFmpeg fails after the converter has accepted the
    // line. That tests the clean-up after a failure, not a refusal up front.
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"-i"_s, m_clip, u"-y"_s, u"-vcodec"_s, u"no_such_encoder"_s, output});
    QVERIFY(run.exitCode != 0);
    // The last line is FFmpeg's own, naming the cause.
    QVERIFY2(run.output.contains(u"no_such_encoder"_s), qPrintable(run.output));
    QVERIFY(!run.lastLine().startsWith(u"avformat.dll"_s));
    // QFile opens by name, so this reads whatever stands at the path now, even if the file had
    // been replaced in the meantime.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("precious bytes"));
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"kept.avi"_s});
}

void tst_ConverterAdapter::existingDestinationNeedsOverwrite() {
    const QString output = path(u"kept.avi"_s);
    QFile existing(output);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("precious bytes");
    existing.close();

    // There is no -y here. The converter must refuse by itself with status 1 and not wait for an
    // answer.
    const AdapterHarness::Run run = AdapterHarness::runAdapter({u"-i"_s, m_clip, output});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.lastLine().contains(u"already exists"_s), qPrintable(run.lastLine()));
    QCOMPARE(digest(output), QCryptographicHash::hash("precious bytes", QCryptographicHash::Sha1));
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"kept.avi"_s});
}

// A link at the destination is replaced, as `mv` replaces it; the file it
// leads to is never written.
void tst_ConverterAdapter::linkedDestinationIsReplaced() {
    QVERIFY(QDir(m_work.path()).mkdir(u"library"_s));
    const QString target = path(u"library/film.avi"_s);
    QFile existing(target);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old film");
    existing.close();
    const QString link = path(u"film.avi"_s);
    QVERIFY(QFile::link(target, link));

    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, m_clip, u"-y"_s, u"-s"_s, u"80x60"_s, link});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lastLine()));
    // The name is now a file of its own. Had the output been written through the link, the link
    // would still be there and the film in the library would be lost.
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(sizeOf(firstStream(probeMedia(link), u"video"_s)), u"80x60"_s);
    QCOMPARE(digest(target), QCryptographicHash::hash("old film", QCryptographicHash::Sha1));
    QCOMPARE(folderEntries(m_work.path()), (QStringList{u"film.avi"_s, u"library"_s}));
    // No temp file may remain in the link's target folder either.
    QCOMPARE(folderEntries(path(u"library"_s)), QStringList{u"film.avi"_s});
}

// A signal to the whole group reaches FFmpeg too, as Ctrl+C in a terminal does. With a signal to
// the converter alone, the converter has to stop FFmpeg itself.
void tst_ConverterAdapter::stopMidRun_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("wholeGroup");

    QTest::addRow("SIGTERM to the converter") << int(SIGTERM) << false;
    QTest::addRow("SIGTERM to its process group") << int(SIGTERM) << true;
    QTest::addRow("SIGINT to its process group") << int(SIGINT) << true;
}

void tst_ConverterAdapter::stopMidRun() {
    QFETCH(int, signal);
    QFETCH(bool, wholeGroup);

    // The input is a pipe fed with most of a clip and then left open, so
    // FFmpeg is mid-run, with output written, until the signal comes.
    const QString fifo = path(u"live input"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opened for reading and writing, because a non-blocking open for writing alone fails while no
    // reader is there. As long as this descriptor stays open, FFmpeg does not meet the end of the
    // input and cannot finish on its own.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
    const QString output = path(u"stopped.avi"_s);

    QProcess adapter;
    adapter.setProcessChannelMode(QProcess::ForwardedChannels);
    // Makes the converter the leader of a new process group whose number is its own process id.
    // The kill(-pid) calls below rely on this, and it keeps the test program outside the group
    // that they hit.
    adapter.setChildProcessModifier([] { ::setpgid(0, 0); });
    adapter.start(AdapterHarness::adapterPath(),
                  {u"-i"_s, fifo, u"-y"_s, u"-vcodec"_s, u"mpeg4"_s, output});
    QVERIFY(adapter.waitForStarted());
    const pid_t pid = pid_t(adapter.processId());
    // Whatever happens, nothing of this run outlives the test function.
    const auto cleanup = qScopeGuard([&] {
        // Once the converter has ended, its number may be given to another process, so the group
        // is killed only while the converter still runs.
        if (adapter.state() != QProcess::NotRunning)
            ::kill(-pid, SIGKILL);
        ::close(writer);
    });

    QFile clip(m_streamClip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    // Seven tenths of a 30-second clip is enough for FFmpeg to start writing, and the missing rest
    // leaves it waiting for more.
    const QByteArray part = clip.read(clip.size() * 7 / 10);
    qsizetype fed = 0;
    // A pipe holds far less than the clip, so the data goes in over many tries, and fed remembers
    // how far it got. The signal must not come before a temp file exists, or there would be
    // nothing to clean up.
    QTRY_VERIFY_WITH_TIMEOUT(AdapterHarness::feedUntilWriting(writer, part, fed, m_work.path()),
                             30000);

    QCOMPARE(::kill(wholeGroup ? -pid : pid, signal), 0);
    QVERIFY(adapter.waitForFinished(10000));
    // A process killed by a signal it does not handle is reported as CrashExit. NormalExit shows
    // that the converter caught the signal and ended by itself, which leaves it time to remove its
    // temp file.
    QCOMPARE(adapter.exitStatus(), QProcess::NormalExit);
    // The shell's convention for a stopped program: 143 for SIGTERM (15) and 130 for SIGINT (2).
    QCOMPARE(adapter.exitCode(), 128 + signal);
    // Only the pipe made by the test is left: neither the unfinished output nor the destination
    // exists.
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"live input"_s});
}

void tst_ConverterAdapter::missingFfmpeg_data() {
    QTest::addColumn<bool>("named");

    QTest::addRow("TRELLIN_FFMPEG names no program") << true;
    QTest::addRow("no ffmpeg on PATH") << false;
}

void tst_ConverterAdapter::missingFfmpeg() {
    QFETCH(bool, named);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (named) {
        environment.insert(u"TRELLIN_FFMPEG"_s, path(u"no-such-ffmpeg"_s));
    } else {
        // Removed first, so that a setting on the tester's machine cannot name a working FFmpeg.
        // PATH then leads only to the work folder, which is empty.
        environment.remove(u"TRELLIN_FFMPEG"_s);
        environment.insert(u"PATH"_s, m_work.path());
    }
    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, m_clip, u"-y"_s, path(u"o.avi"_s)}, environment);
    // 127 is also what a shell returns for a command it cannot find.
    QCOMPARE(run.exitCode, 127);
    QCOMPARE(run.output.count(u'\n'), 1);
    QVERIFY2(run.lastLine().contains(u"FFmpeg not found"_s), qPrintable(run.lastLine()));
    QVERIFY(folderEntries(m_work.path()).isEmpty());
}

// A stand-in for FFmpeg that records its arguments, tells whether it could
// read anything from standard input, writes its output file (a copy of the
// test's clip) and ends with the given status.
QString tst_ConverterAdapter::writeFakeFfmpeg(int status) {
    // The status is part of the script's name and of its two record files, so the rows don't
    // overwrite each other's. A call that begins with -hide_banner ends before anything is
    // recorded, which means the recorded arguments are those of a conversion. The line that
    // records the folder uses the shell variable "last" and relies on the text from copyClip,
    // placed before it, to set it.
    const QString script = m_dir.filePath(u"fake-ffmpeg-%1"_s.arg(status));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Questions about what FFmpeg can do get no answer.
    file.write("#!/bin/sh\n" +
               QStringLiteral("[ \"$1\" = -hide_banner ] && exit 0\n"
                              "printf '%s\\n' \"$@\" > \"%1\"\n"
                              "if read -r line; then echo 'read from stdin'; fi\n")
                   .arg(m_dir.filePath(u"arguments-%1.txt"_s.arg(status)))
                   .toLocal8Bit() +
               AdapterHarness::copyClip(m_clip) +
               QStringLiteral("(cd \"${last%/*}\" && pwd -P) > \"%1\"\n"
                              "echo 'fake ffmpeg: the real cause' >&2\n"
                              "exit %2\n")
                   .arg(m_dir.filePath(u"folder-%1.txt"_s.arg(status)))
                   .arg(status)
                   .toLocal8Bit());
    file.close();
    // The script is started like a program, so it needs the execute permission.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

void tst_ConverterAdapter::ffmpegStatusAndOutputPassThrough_data() {
    QTest::addColumn<int>("status");

    QTest::addRow("success") << 0;
    // 3 differs from the statuses that other tests expect of the converter itself (1, 2 and 127),
    // so seeing it shows that it came from FFmpeg.
    QTest::addRow("failure") << 3;
}

void tst_ConverterAdapter::ffmpegStatusAndOutputPassThrough() {
    QFETCH(int, status);

    const QString output = path(u"result.avi"_s);
    QFile existing(output);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old content\n");
    existing.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TRELLIN_FFMPEG"_s, writeFakeFfmpeg(status));

    QProcess adapter;
    adapter.setProcessEnvironment(environment);
    adapter.setProcessChannelMode(QProcess::MergedChannels);
    adapter.start(AdapterHarness::adapterPath(),
                  {u"-i"_s, m_clip, u"-y"_s, u"-vcodec"_s, u"wmv2"_s, output});
    QVERIFY(adapter.waitForStarted());
    adapter.write("y\ny\n");
    QVERIFY(adapter.waitForFinished(10000));
    const QString printed =
        QString::fromLocal8Bit(AdapterHarness::withoutMachineLines(adapter.readAll()));
    QCOMPARE(adapter.exitCode(), status);
    // Compares the whole text, so the converter may add no line of its own for people, on success
    // or on failure.
    QCOMPARE(printed, u"fake ffmpeg: the real cause\n"_s);

    QFile recorded(m_dir.filePath(u"arguments-%1.txt"_s.arg(status)));
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // The script prints one argument per line, so this holds as long as no argument contains a
    // line break.
    const QStringList arguments =
        QString::fromLocal8Bit(recorded.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.first(), u"-y"_s);
    // Written in the destination's folder, as the system leads FFmpeg there.
    QFile folder(m_dir.filePath(u"folder-%1.txt"_s.arg(status)));
    QVERIFY(folder.open(QIODevice::ReadOnly));
    // The script records its folder with pwd -P, which resolves links. The expected path is
    // resolved too, or the two would differ where the temporary folder is reached through a link.
    QCOMPARE(QString::fromLocal8Bit(folder.readAll().trimmed()),
             QFileInfo(m_work.path()).canonicalFilePath());
    const QFileInfo written(arguments.last());
    // FFmpeg is given a hidden temp name, not the destination. The name keeps the destination's
    // ending, from which FFmpeg picks the format when no -f is given.
    QVERIFY(written.fileName().startsWith(u".tmc"_s));
    QCOMPARE(written.suffix(), u"avi"_s);

    QVERIFY(existing.open(QIODevice::ReadOnly));
    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), status == 0 ? clip.readAll() : QByteArray("old content\n"));
    QCOMPARE(folderEntries(m_work.path()), QStringList{u"result.avi"_s});
}

void tst_ConverterAdapter::progressBetweenLogLines_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("paced"); // FFmpeg reads at the pace of playback
    QTest::addColumn<QStringList>("announcements");

    // Reading at playback speed stretches the run to about three seconds, long enough for several
    // positions. The second row has no pacing and so asks only for at least one position in each
    // pass.
    QTest::addRow("one run") << u"-vcodec mpeg4"_s << u"o.avi"_s << true << QStringList();
    QTest::addRow("two passes") << u"-maxsize 200000 -vcodec h264"_s << u"o.mp4"_s << false
                                << QStringList{u"Pass 1 of 2"_s, u"Pass 2 of 2"_s};
}

// The converter tells its caller the input's length once and, for each
// FFmpeg run, the position reached, on whole lines of its own that stand
// between FFmpeg's log lines.
void tst_ConverterAdapter::progressBetweenLogLines() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(bool, paced);
    QFETCH(QStringList, announcements);

    const QString clip = path(u"three.avi"_s);
    QVERIFY(AdapterHarness::makeClip(clip, u"160x120"_s, 3.0));
    AdapterHarness::RawOptions how;
    if (paced) {
        const QString ffmpeg = path(u"paced-ffmpeg"_s);
        QVERIFY(writeRealtimeFfmpeg(ffmpeg));
        how.environment.insert(u"TRELLIN_FFMPEG"_s, ffmpeg);
    }
    QList<QByteArray> arguments{"-i", QFile::encodeName(clip), "-y"};
    for (const QString &option : options.split(u' '))
        arguments << option.toUtf8();
    arguments << QFile::encodeName(path(output));
    const AdapterHarness::RawRun run = AdapterHarness::runAdapterRaw(arguments, how);
    QVERIFY2(run.exited && run.exitCode == 0, run.output.constData());

    // A line may follow a carriage return as well as a line feed, because FFmpeg ends its status
    // lines with one. The lookbehind does not consume that character, so the line feed that closes
    // one match can also mark the start of the next.
    static const QRegularExpression ownLine(
        uR"((?:^|(?<=[\r\n]))(#trellin:(duration|position) (\d+\.\d{3})\n|Pass \d of \d))"_s);
    QStringList said; // the converter's lines but the positions, in order
    // Begins with one empty list, and each "Pass" line opens another. Two passes therefore give
    // three lists: one from before the first announcement and one for each pass. A single run
    // gives just one.
    QList<QList<double>> positions{{}};
    qsizetype machineLines = 0;
    for (auto it = ownLine.globalMatch(QString::fromLatin1(run.output)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        machineLines += match.captured(0).startsWith(u'#');
        if (match.captured(2) == u"position"_s)
            positions.last() << match.captured(3).toDouble();
        else
            said << match.captured(0).trimmed();
        if (match.captured(0).startsWith(u"Pass"_s))
            positions.append(QList<double>());
    }
    // Every line that begins with the mark is whole and well formed.
    QCOMPARE(run.output.count("#trellin:"), machineLines);
    // value(0) gives an empty string when nothing was matched, so the test fails with a readable
    // message instead of reading past the end.
    QCOMPARE(said.value(0), u"#trellin:duration 3.000"_s);
    // A second duration line would show up in this remainder, so the comparison also proves that
    // the length is told only once.
    QCOMPARE(said.mid(1), announcements);
    // Before the first run's announcement nothing has run.
    if (!announcements.isEmpty())
        QVERIFY(positions.takeFirst().isEmpty());
    for (const QList<double> &seen : std::as_const(positions)) {
        // Must come before last(), which needs a list with at least one element.
        QVERIFY2(!seen.isEmpty(), run.output.constData());
        // A position may repeat but must not go back within one run. Each pass starts again from
        // the beginning, which is why the passes are kept in separate lists.
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        // Near the end: the last frames of a pass without sound stop short.
        QVERIFY2(qAbs(seen.last() - 3.0) < 0.3, qPrintable(QString::number(seen.last())));
    }
    if (paced)
        QVERIFY2(positions.first().size() >= 4, run.output.constData());
}

void tst_ConverterAdapter::profilesAreDelivered_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("source"); // a clip made for the test
    QTest::addColumn<QString>("output");

    // MP2 sound in an MPEG program stream, where a seek lands inside a
    // packet.
    QTest::addRow("MPEG (Best Quality)")
        << u"MPEG (Best Quality)"_s << u"two seconds.avi"_s << u"two seconds.mpg"_s;
    QTest::addRow("MPEG (Max Compatible)")
        << u"MPEG (Max Compatible)"_s << u"two seconds.avi"_s << u"two seconds.mpg"_s;
    // The MP4 keeps the chapters, which once made it last as long as they do.
    QTest::addRow("MP4 of a film whose chapters run past its end")
        << u"MP4 (H.264 + AAC)"_s << u"chapters past the end.mkv"_s
        << u"chapters past the end.mp4"_s;
}

// The shipped profiles' outputs pass the converter's check of them and
// replace nothing but their own name.
void tst_ConverterAdapter::profilesAreDelivered() {
    QFETCH(QString, profile);
    QFETCH(QString, source);
    QFETCH(QString, output);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Private folders for data and settings, so that profiles or preferences of the user who runs
    // the tests cannot change the result.
    environment.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
    // Goes through trellin-convert, which takes a profile's name and an output folder instead of a
    // converter line. The output's name is not given, so it has to follow from the source's title
    // and the profile's ending.
    const ProgramRun run =
        runProgram(qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s,
                   {u"--profile"_s, profile, u"-o"_s, m_work.path(), m_dir.filePath(source)},
                   ProgramOptions().timeout(120000).merged().with(environment));

    // Shows just the last 1000 bytes, where the reason for a failure is most likely to stand.
    QVERIFY2(run.exitCode == 0, run.out.right(1000).constData());
    QCOMPARE(folderEntries(m_work.path()), QStringList{output});
    const QJsonObject probed = probeMedia(path(output));
    QVERIFY(!firstStream(probed, u"video"_s).isEmpty());
    QVERIFY(!firstStream(probed, u"audio"_s).isEmpty());
    // The chapter that begins after the end is no part of the film, and the
    // one before it ends with it.
    if (source.endsWith(u".mkv"_s)) {
        const QList<double> ends = chapterEnds(path(output));
        // The source has chapters from 0 to 30 and from 30 to 60 seconds but only five seconds of
        // media. The second starts after the end and must be gone, and the end of the first moves
        // from 30 to about 5. The extra tenth allows for sound that runs slightly past the
        // picture.
        QCOMPARE(ends.size(), 1);
        QVERIFY2(ends.first() <= 5.1, qPrintable(QString::number(ends.first())));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ConverterAdapter)
#include "tst_ConverterAdapter.moc"
