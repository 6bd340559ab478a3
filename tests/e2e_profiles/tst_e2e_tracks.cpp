// Everything in a file comes through trellin-convert, the converter and the
// real FFmpeg where the output can hold it: a film's sound and subtitle
// tracks with their languages, titles and marks, chapters, tags and fonts;
// a song's tags and cover; a picture's shape in a fixed-size profile; an
// HDR picture's colours. What cannot come through is said. Each output is
// read back with ffprobe.

#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The four arguments for one generated input. The calls are joined in order, and that order gives
// the input numbers that -map, -map_metadata and -map_chapters refer to.
QStringList lavfi(const QString &graph) {
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, graph};
}

// FFmpeg's error text, or empty when it succeeded.
QString ffmpeg(const QStringList &arguments, const QString &folder) {
    // Runs in the given folder, so the sources can be named without a path. "-nostdin" keeps
    // FFmpeg from waiting for the terminal, and "-y" lets a second attempt replace a file that a
    // failed one left behind.
    const ProgramRun run = runProgram(
        u"ffmpeg"_s, QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} + arguments,
        ProgramOptions().timeout(60000).in(folder));
    return run.succeeded() ? QString() : u"ffmpeg failed: "_s + QString::fromUtf8(run.err);
}

// True only when the file opened and took every byte; write() returns -1 on an error, which never
// equals the size. The file closes when the function returns, so the next FFmpeg run sees the
// whole text.
bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Containers differ in the case of their tag names, Matroska often using capitals, so the key is
// compared without regard to case. The first match wins, and a missing tag or a missing "tags"
// object gives an empty text.
QString tag(const QJsonObject &object, const QString &key) {
    const QJsonObject tags = object.value(u"tags"_s).toObject();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

// ffprobe lists each disposition as 0 or 1. A name or a whole object that is missing also reads as
// 0, so "not marked" and "not reported" look the same.
int mark(const QJsonObject &stream, const QString &name) {
    return stream.value(u"disposition"_s).toObject().value(name).toInt();
}

// Turns the streams into one text each, in file order. Comparing the resulting list checks the
// number of tracks, their order and their values at once, and a failure shows which entry differs.
QStringList each(const QList<QJsonObject> &streams,
                 const std::function<QString(const QJsonObject &)> &what) {
    QStringList values;
    for (const QJsonObject &stream : streams)
        values << what(stream);
    return values;
}

// Where each chapter ends, in seconds, as ffprobe reads them.
QList<double> chapterEnds(const QString &path) {
    const ProgramRun run = runProgram(
        u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_chapters"_s, u"-of"_s, u"json"_s, path});
    QList<double> ends;
    for (const QJsonValue &chapter :
         QJsonDocument::fromJson(run.out).object().value(u"chapters"_s).toArray())
        ends << chapter.toObject().value(u"end_time"_s).toString().toDouble();
    return ends;
}

// In CSV form ffprobe starts each chapter's line with "chapter,", and counting that text counts
// the chapters. The test files' chapter titles must therefore not contain it.
int chapterCount(const QString &path) {
    const ProgramRun run = runProgram(
        u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_chapters"_s, u"-of"_s, u"csv"_s, path});
    return int(run.out.count("chapter,"));
}

// The part of the first frames that is not black, as FFmpeg's cropdetect
// finds it: width, height, left, top.
QList<int> pictureArea(const QString &path) {
    // cropdetect reports through FFmpeg's normal log on standard error, so unlike ffmpeg() this
    // call must not lower the log level. "reset=1" makes it measure again for every frame, and
    // "round=2" gives even sizes.
    const ProgramRun run =
        runProgram(u"ffmpeg"_s, {u"-hide_banner"_s, u"-nostdin"_s, u"-i"_s, path, u"-frames:v"_s,
                                 u"10"_s, u"-vf"_s, u"cropdetect=limit=0.1:round=2:reset=1"_s,
                                 u"-f"_s, u"null"_s, u"-"_s});
    static const QRegularExpression crop(u"crop=(\\d+):(\\d+):(\\d+):(\\d+)"_s);
    QList<int> area;
    // Each match overwrites the one before, so the last measured frame counts. With no match the
    // list stays empty, which the caller catches by its size.
    for (auto it = crop.globalMatch(QString::fromUtf8(run.err)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        area = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                m.captured(4).toInt()};
    }
    return area;
}

// The brightest value of the picture's bottom quarter one second in.
int brightestAtBottom(const QString &path) {
    // Crops to the bottom quarter, where subtitles are drawn, and reads the highest luma value
    // that signalstats finds. In a 180-line picture that is about the last 45 lines. The value is
    // printed to the log on standard error, so the log level stays at its default.
    const ProgramRun run =
        runProgram(u"ffmpeg"_s, {u"-hide_banner"_s, u"-nostdin"_s, u"-ss"_s, u"1"_s, u"-i"_s, path,
                                 u"-frames:v"_s, u"1"_s, u"-vf"_s,
                                 u"crop=iw:ih/4:0:ih*3/4,signalstats,metadata=print"_s, u"-f"_s,
                                 u"null"_s, u"-"_s});
    static const QRegularExpression brightest(u"lavfi\\.signalstats\\.YMAX=(\\d+)"_s);
    // Without a match the captured text is empty and the result is 0.
    return brightest.match(QString::fromUtf8(run.err)).captured(1).toInt();
}

// The encoder takes colour points in steps of 1/50000 and light levels in steps of 1/10000, so
// L(10000000,50) means 1000 down to 0.005 candelas per square metre. hdr10KeepsItsLightLevels()
// looks for the same numbers in the output, so both places change together.
const QString hdr10Parameters = QStringLiteral(
    "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):"
    "max-cll=1000,400");

} // namespace

// initTestCase() builds every source file once under "in". A test then calls converted(), which
// writes to a fresh numbered folder under "out" and returns the probe. A test that needs more than
// the probe finds the file again through m_runs, which points at the latest conversion only.
class TracksTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // A copy of the environment for the trellin-convert runs; initTestCase() moves the user data
    // folder in it. The FFmpeg and ffprobe helpers do not receive it.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();

    QString in(const QString &file) const { return m_work.filePath(u"in/"_s + file); }

    // Returns the finished run whatever its exit code. Tests that expect a refusal, or that read
    // standard output, call this directly and not converted().
    ProgramRun convert(const QStringList &arguments, const QString &outFolder) const {
        return runProgram(qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/trellin-convert"_s,
                          arguments + QStringList{u"-o"_s, outFolder},
                          ProgramOptions().timeout(120000).with(m_environment));
    }

    // Converts and reads the output back; `output` is its file name.
    QJsonObject converted(const QStringList &arguments, const QString &output, QString *said) {
        // The counter goes up before it is used, so the first conversion lands in "out/1", and
        // m_runs keeps naming that folder until the next call. No run can find a file left by an
        // earlier one.
        const QString folder = m_work.filePath(u"out/"_s + QString::number(++m_runs));
        const ProgramRun run = convert(arguments, folder);
        // The messages are handed over before the result is looked at, so a test can print them
        // after a failed run too. Tests that do not need them pass nullptr.
        if (said)
            *said = QString::fromUtf8(run.err);
        // QVERIFY returns without a value, which a function with a result cannot do. The error is
        // logged here, and the caller's checks on the probe have to catch the failure.
        if (!run.succeeded())
            qWarning("trellin-convert failed: %s", run.err.constData());
        return probeMedia(folder + u'/' + output);
    }

    // The number of the latest folder made by converted(). Direct calls to convert() leave it
    // alone.
    int m_runs = 0;

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();

    // Qt Test runs the slots in this order and takes a "_data" slot as the table for the slot of
    // the same name, so renaming a test means renaming both.
    void filmKeepsItsTracks_data();
    void filmKeepsItsTracks();
    void builtInProfileKeepsOneSoundTrackAndSaysSo();
    void chosenTracks_data();
    void chosenTracks();
    void subtitlesDrawnIntoThePicture();
    void songKeepsTagsAndCover_data();
    void songKeepsTagsAndCover();
    void fixedSizeKeepsTheShape_data();
    void fixedSizeKeepsTheShape();
    void hdrStaysRight_data();
    void hdrStaysRight();
    void hdr10KeepsItsLightLevels();
    void chaptersPastTheEndAreClipped();
    void manyTracksAndTags_data();
    void manyTracksAndTags();
};

// Builds all sources in one folder. The order matters where one file is made from another: the
// text files come before the clips that read them, and wide.mp4 before turned.mp4. A failed check
// here keeps every test from running.
void TracksTest::initTestCase() {
    QVERIFY(m_work.isValid());
    // Keeps the profiles and settings of the person running the test out of the results.
    m_environment.insert(u"XDG_DATA_HOME"_s, m_work.filePath(u"data"_s));
    const QString folder = m_work.filePath(u"in"_s);
    QVERIFY(QDir().mkpath(folder));
    // Both cues lie inside the two seconds of film, so no subtitle lengthens the file.
    QVERIFY(writeText(in(u"en.srt"_s), "1\n00:00:00,200 --> 00:00:01,800\nHello\n"));
    QVERIFY(writeText(in(u"de.srt"_s), "1\n00:00:00,200 --> 00:00:01,800\nHallo\n"));
    // The caption is shown for the whole two seconds, so it is there at second 1, where
    // brightestAtBottom() looks. The row of wide letters leaves plenty of bright pixels for it to
    // find.
    QVERIFY(writeText(in(u"bright.srt"_s),
                      "1\n00:00:00,000 --> 00:00:02,000\nWWWWWWWWWWWW WWWWWWWWWWWW\n"));
    // Times count in thousandths of a second: the chapters run from 0 to 1 and from 1 to 2
    // seconds. The title, artist and creation time are compared literally in filmKeepsItsTracks().
    QVERIFY(writeText(in(u"film.txt"_s),
                      ";FFMETADATA1\ntitle=My Film\nartist=Someone\n"
                      "creation_time=2021-05-06T07:08:09.000000Z\n[CHAPTER]\nTIMEBASE=1/1000\n"
                      "START=0\nEND=1000\ntitle=One\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\n"
                      "END=2000\ntitle=Two\n"));
    // The bytes are no real font. That is enough, because the attachment is only stored and
    // copied, and no test draws text with it.
    QVERIFY(writeText(in(u"font.ttf"_s), QByteArray(256, 'f')));

    // Three sound tracks, two text subtitle tracks, chapters, tags, a font.
    QString failed = ffmpeg(lavfi(u"testsrc2=s=160x90:r=25:d=2"_s) + lavfi(u"sine=f=440:d=2"_s) +
                                lavfi(u"sine=f=550:d=2"_s) + lavfi(u"sine=f=660:d=2"_s) +
                                QStringList{u"-i"_s,
                                            u"en.srt"_s,
                                            u"-i"_s,
                                            u"de.srt"_s,
                                            u"-i"_s,
                                            u"film.txt"_s,
                                            u"-map"_s,
                                            u"0"_s,
                                            u"-map"_s,
                                            u"1"_s,
                                            u"-map"_s,
                                            u"2"_s,
                                            u"-map"_s,
                                            u"3"_s,
                                            u"-map"_s,
                                            u"4"_s,
                                            u"-map"_s,
                                            u"5"_s,
                                            u"-map_metadata"_s,
                                            u"6"_s,
                                            u"-map_chapters"_s,
                                            u"6"_s,
                                            u"-c:v"_s,
                                            u"mpeg4"_s,
                                            u"-c:a"_s,
                                            u"aac"_s,
                                            u"-c:s"_s,
                                            u"srt"_s,
                                            u"-metadata:s:a:0"_s,
                                            u"language=eng"_s,
                                            u"-metadata:s:a:0"_s,
                                            u"title=English"_s,
                                            u"-metadata:s:a:1"_s,
                                            u"language=ger"_s,
                                            u"-metadata:s:a:1"_s,
                                            u"title=Deutsch"_s,
                                            u"-metadata:s:a:2"_s,
                                            u"language=fre"_s,
                                            u"-metadata:s:a:2"_s,
                                            u"title=Commentary"_s,
                                            u"-metadata:s:s:0"_s,
                                            u"language=eng"_s,
                                            u"-metadata:s:s:1"_s,
                                            u"language=ger"_s,
                                            u"-disposition:a:0"_s,
                                            u"default"_s,
                                            u"-disposition:a:1"_s,
                                            u"0"_s,
                                            u"-disposition:a:2"_s,
                                            u"0"_s,
                                            u"-disposition:s:0"_s,
                                            u"0"_s,
                                            u"-disposition:s:1"_s,
                                            u"forced"_s,
                                            u"-attach"_s,
                                            u"font.ttf"_s,
                                            u"-metadata:s:t"_s,
                                            u"mimetype=application/x-truetype-font"_s,
                                            u"film.mkv"_s},
                            folder);
    // The input numbers used above follow the order given: 0 is the picture, 1 to 3 the sounds, 4
    // and 5 the subtitles, and 6 film.txt, which supplies tags and chapters but no stream.
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // A dark picture whose only subtitle track is bright, in a folder and
    // file whose names FFmpeg's filter syntax would otherwise misread.
    QVERIFY(QDir().mkpath(in(u"we:ird"_s)));
    // The leading "./" matters: without it FFmpeg would take "we:" at the start of the output name
    // for a protocol.
    failed =
        ffmpeg(lavfi(u"color=c=black:s=320x180:r=25:d=2"_s) +
                   QStringList{u"-i"_s, u"bright.srt"_s, u"-map"_s, u"0"_s, u"-map"_s, u"1"_s,
                               u"-c:v"_s, u"mpeg4"_s, u"-c:s"_s, u"srt"_s, u"-metadata:s:s:0"_s,
                               u"language=eng"_s, u"./we:ird/it's [a], b;c.mkv"_s},
               folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // A song with its tags and a cover picture.
    failed = ffmpeg(
        lavfi(u"sine=f=440:d=2"_s) + lavfi(u"testsrc2=s=64x64:d=1"_s) +
            QStringList{u"-map"_s,      u"0"_s,           u"-map"_s,           u"1"_s,
                        u"-frames:v"_s, u"1"_s,           u"-c:a"_s,           u"flac"_s,
                        u"-c:v"_s,      u"mjpeg"_s,       u"-disposition:v"_s, u"attached_pic"_s,
                        u"-metadata"_s, u"title=Song"_s,  u"-metadata"_s,      u"artist=Band"_s,
                        u"-metadata"_s, u"album=Album"_s, u"-metadata"_s,      u"track=3"_s,
                        u"song.flac"_s},
        folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // White pictures: wide, upright, and wide but marked to be shown turned.
    for (const auto &[name, size] :
         {std::pair{u"wide.mp4"_s, u"160x90"_s}, std::pair{u"upright.mp4"_s, u"90x160"_s}}) {
        // The two sizes are the same shape turned by a quarter. Plain white makes the edge against
        // any added black bars easy to measure.
        failed = ffmpeg(lavfi(u"color=c=white:s=%1:r=25:d=1"_s.arg(size)) +
                            QStringList{u"-c:v"_s, u"libx264"_s, u"-pix_fmt"_s, u"yuv420p"_s, name},
                        folder);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    // FFmpeg 7 sets the turn with -display_rotation and ignores the "rotate"
    // tag; earlier ones know only the tag.
    failed = ffmpeg({u"-display_rotation:v:0"_s, u"90"_s, u"-i"_s, u"wide.mp4"_s, u"-c"_s,
                     u"copy"_s, u"turned.mp4"_s},
                    folder);
    // An FFmpeg that does not know the option stops with an error, and that failure selects the
    // tag. Either way the stream is copied, so the stored picture stays 160x90 and only the mark
    // says that it is turned.
    if (!failed.isEmpty())
        failed = ffmpeg({u"-i"_s, u"wide.mp4"_s, u"-c"_s, u"copy"_s, u"-metadata:s:v:0"_s,
                         u"rotate=90"_s, u"turned.mp4"_s},
                        folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // HDR: 10-bit with the PQ transfer.
    failed = ffmpeg(lavfi(u"testsrc2=s=160x90:r=25:d=1"_s) +
                        QStringList{u"-c:v"_s, u"libx265"_s, u"-x265-params"_s,
                                    u"log-level=error"_s, u"-pix_fmt"_s, u"yuv420p10le"_s,
                                    u"-color_primaries"_s, u"bt2020"_s, u"-color_trc"_s,
                                    u"smpte2084"_s, u"-colorspace"_s, u"bt2020nc"_s, u"hdr.mkv"_s},
                    folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // A 5-second cut whose chapters still run to a minute.
    QVERIFY(writeText(in(u"cut.txt"_s),
                      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2000\ntitle=Start\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=2000\nEND=30000\ntitle=Middle\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\ntitle=Gone\n"));
    failed = ffmpeg(lavfi(u"testsrc2=s=160x90:r=25:d=5"_s) + lavfi(u"sine=f=440:d=5"_s) +
                        QStringList{u"-f"_s, u"ffmetadata"_s, u"-i"_s, u"cut.txt"_s, u"-map"_s,
                                    u"0"_s, u"-map"_s, u"1"_s, u"-map_chapters"_s, u"2"_s,
                                    u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"flac"_s, u"cut.mkv"_s},
                    folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Makes sure that the source really has a chapter running far past its 5 seconds. Without
    // that, chaptersPastTheEndAreClipped() would pass with nothing to clip.
    QCOMPARE(chapterEnds(in(u"cut.mkv"_s)).constLast(), 60.0);
    // A hundred sound tracks.
    QStringList hundred = lavfi(u"testsrc2=s=160x90:r=25:d=1"_s) + lavfi(u"sine=f=440:d=1"_s) +
                          QStringList{u"-map"_s, u"0:v"_s};
    // Mapping the same input a hundred times makes a hundred separate output tracks from one
    // generated tone.
    for (int track = 0; track < 100; ++track)
        hundred << u"-map"_s << u"1:a"_s;
    failed = ffmpeg(
        hundred + QStringList{u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"flac"_s, u"many.mkv"_s}, folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Over a megabyte of tags before the streams, with and without a picture.
    QByteArray tags = ";FFMETADATA1\n";
    // Each entry is a little over 600 bytes, so about two thousand are needed to reach 1,228,800
    // bytes. The number in the name keeps the keys distinct; a repeated key would replace the
    // earlier value and the tags would stay small.
    for (int n = 0; tags.size() < 1200 * 1024; ++n)
        tags += "note" + QByteArray::number(n) + '=' + QByteArray(600, 'x') + '\n';
    QVERIFY(writeText(in(u"tags.txt"_s), tags));
    failed = ffmpeg(lavfi(u"testsrc2=s=160x90:r=25:d=1"_s) + lavfi(u"sine=f=440:d=1"_s) +
                        lavfi(u"sine=f=550:d=1"_s) + lavfi(u"sine=f=660:d=1"_s) +
                        QStringList{u"-f"_s, u"ffmetadata"_s, u"-i"_s, u"tags.txt"_s, u"-map"_s,
                                    u"0"_s, u"-map"_s, u"1"_s, u"-map"_s, u"2"_s, u"-map"_s, u"3"_s,
                                    u"-map_metadata"_s, u"4"_s, u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s,
                                    u"flac"_s, u"tagged.mkv"_s},
                    folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // There is no picture input here, so the tag file is input 2 and not 4 as in the run before.
    // The result holds sound only.
    failed = ffmpeg(lavfi(u"sine=f=440:d=1"_s) + lavfi(u"sine=f=550:d=1"_s) +
                        QStringList{u"-f"_s, u"ffmetadata"_s, u"-i"_s, u"tags.txt"_s, u"-map"_s,
                                    u"0"_s, u"-map"_s, u"1"_s, u"-map_metadata"_s, u"2"_s,
                                    u"-c:a"_s, u"flac"_s, u"tagged.mka"_s},
                    folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // HDR10: the encoder writes the mastering display and light levels
    // into the stream; Matroska's own fields stay empty.
    failed = ffmpeg(lavfi(u"testsrc2=s=160x90:r=25:d=1"_s) +
                        QStringList{u"-c:v"_s, u"libx265"_s, u"-x265-params"_s,
                                    u"log-level=error:hdr10=1:" + hdr10Parameters, u"-pix_fmt"_s,
                                    u"yuv420p10le"_s, u"-color_primaries"_s, u"bt2020"_s,
                                    u"-color_trc"_s, u"smpte2084"_s, u"-colorspace"_s,
                                    u"bt2020nc"_s, u"hdr10.mkv"_s},
                    folder);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// One source goes into three containers. The rows differ in how the container stores subtitles and
// track titles, and in whether it can hold the font.
void TracksTest::filmKeepsItsTracks_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("subtitleCodec");
    QTest::addColumn<bool>("titlesAsHandlers"); // MP4 names its tracks by their handler
    QTest::addColumn<QString>("leftOut");       // what the run says it leaves out; empty: none
    // Matroska holds everything film.mkv has, so the expected message is empty and the font has to
    // come through.
    QTest::addRow("remux") << u"MKV (Copy Video and Audio)"_s << u"film.mkv"_s << u"subrip"_s
                           << false << QString();
    QTest::addRow("MP4") << u"MP4 (H.264 + AAC)"_s << u"film.mp4"_s << u"mov_text"_s << true
                         << u"Left out: 1 attached file (MP4 cannot hold attached files)"_s;
    QTest::addRow("WebM") << u"WebM (VP9 + Opus)"_s << u"film.webm"_s << u"webvtt"_s << false
                          << u"Left out: 1 attached file (WebM cannot hold attached files)"_s;
}

void TracksTest::filmKeepsItsTracks() {
    QFETCH(QString, profile);
    QFETCH(QString, output);
    QFETCH(QString, subtitleCodec);
    QFETCH(bool, titlesAsHandlers);
    QFETCH(QString, leftOut);

    QString said;
    const QJsonObject probed = converted({u"-p"_s, profile, in(u"film.mkv"_s)}, output, &said);
    const QList<QJsonObject> sounds = streamsOf(probed, u"audio"_s);
    // The order counts as well as the languages: the tracks must come out as they went in.
    QCOMPARE(each(sounds, [](const QJsonObject &s) { return tag(s, u"language"_s); }),
             (QStringList{u"eng"_s, u"ger"_s, u"fre"_s}));
    // The title key depends on the container, but the expected titles are the same three in every
    // row.
    const QString titleKey = titlesAsHandlers ? u"handler_name"_s : u"title"_s;
    QCOMPARE(each(sounds, [&titleKey](const QJsonObject &s) { return tag(s, titleKey); }),
             (QStringList{u"English"_s, u"Deutsch"_s, u"Commentary"_s}));
    // Only the first sound track was marked as default in the source, and the mark must neither
    // move nor spread.
    QCOMPARE(
        each(sounds, [](const QJsonObject &s) { return QString::number(mark(s, u"default"_s)); }),
        (QStringList{u"1"_s, u"0"_s, u"0"_s}));

    const QList<QJsonObject> subtitles = streamsOf(probed, u"subtitle"_s);
    QCOMPARE(
        each(subtitles, [](const QJsonObject &s) { return s.value(u"codec_name"_s).toString(); }),
        (QStringList{subtitleCodec, subtitleCodec}));
    QCOMPARE(each(subtitles, [](const QJsonObject &s) { return tag(s, u"language"_s); }),
             (QStringList{u"eng"_s, u"ger"_s}));
    // The second subtitle track is the forced one, the reverse of the sound tracks, so a mark that
    // always landed on the first track would show up.
    QCOMPARE(
        each(subtitles, [](const QJsonObject &s) { return QString::number(mark(s, u"forced"_s)); }),
        (QStringList{u"0"_s, u"1"_s}));

    // converted() has already raised the counter, so this names the folder it just wrote, such as
    // "out/1/film.mkv" after the first conversion.
    const QString path = m_work.filePath(u"out/%1/"_s.arg(m_runs)) + output;
    QCOMPARE(chapterCount(path), 2);
    QCOMPARE(tag(probed.value(u"format"_s).toObject(), u"title"_s), u"My Film"_s);
    QCOMPARE(tag(probed.value(u"format"_s).toObject(), u"artist"_s), u"Someone"_s);
    QCOMPARE(tag(probed.value(u"format"_s).toObject(), u"creation_time"_s),
             u"2021-05-06T07:08:09.000000Z"_s);
    const QList<QJsonObject> attached = streamsOf(probed, u"attachment"_s);
    // The film has one attachment, so either it is in the output or a message names it; the two
    // branches below check the matching half.
    QCOMPARE(attached.size(), leftOut.isEmpty() ? 1 : 0);
    if (leftOut.isEmpty()) {
        QCOMPARE(tag(attached.first(), u"filename"_s), u"font.ttf"_s);
        QVERIFY2(!said.contains(u"Left out"_s), qPrintable(said));
    } else {
        // The input's path before the text and the line break after it are part of the check. The
        // message must stand for this file and end there, so nothing further was left out.
        QVERIFY2(said.contains(in(u"film.mkv"_s) + u": "_s + leftOut + u'\n'), qPrintable(said));
    }
}

// The devices the built-in profiles were made for play one sound track;
// the rest is said to be left out, before (--explain) and after the run.
void TracksTest::builtInProfileKeepsOneSoundTrackAndSaysSo() {
    // One sentence gathers every kind of loss with its reason. Sound tracks are named by language
    // and title, while the other kinds are only counted.
    const QString leftOut =
        u"Left out: the German sound track \"Deutsch\" and the French sound track "
        u"\"Commentary\" (this profile keeps one), 2 subtitle tracks (AVI cannot hold "
        u"subtitles), 1 attached file (AVI cannot hold attached files), 2 chapters (AVI "
        u"cannot hold chapters)"_s;
    const QStringList choice = {u"-p"_s, u"AVI (MPEG4-XviD-Compatible)"_s, in(u"film.mkv"_s)};
    // The same choice is used for --explain and for the real run, so the forecast and the report
    // can be compared with one text. The forecast is read from standard output, the report from
    // standard error.
    const ProgramRun explained = convert(choice + QStringList{u"--explain"_s}, m_work.path());
    QVERIFY2(explained.succeeded(), explained.err.constData());
    QVERIFY2(QString::fromUtf8(explained.out).contains(in(u"film.mkv"_s) + u": "_s + leftOut),
             explained.out.constData());

    QString said;
    const QJsonObject probed = converted(choice, u"film.avi"_s, &said);
    QVERIFY2(said.contains(leftOut), qPrintable(said));
    const QList<QJsonObject> sounds = streamsOf(probed, u"audio"_s);
    // The AVI must agree with the message: one sound track and no subtitles.
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(streamsOf(probed, u"subtitle"_s).size(), 0);
}

// Each row gives the command-line choice, the languages that must remain, and the message for the
// rest. The reason in brackets follows the choice: a language, "none" or "first".
void TracksTest::chosenTracks_data() {
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QStringList>("sounds");    // languages
    QTest::addColumn<QStringList>("subtitles"); // languages
    QTest::addColumn<QString>("leftOut");
    // The choice says "deu" while the track is tagged "ger". Both are codes for German, so they
    // must match, and the output keeps the tag as it was.
    QTest::addRow("German sound, no subtitles")
        << QStringList{u"--audio"_s, u"deu"_s, u"--subtitles"_s, u"none"_s} << QStringList{u"ger"_s}
        << QStringList()
        << u"Left out: the English sound track \"English\" and the French sound track "
           u"\"Commentary\" (only German was chosen), 2 subtitle tracks (no subtitles were "
           u"chosen)"_s;
    // A comma separates several languages. The message counts one subtitle track here, since the
    // German one stays.
    QTest::addRow("two languages of sound, one of subtitles")
        << QStringList{u"--audio"_s, u"eng,fre"_s, u"--subtitles"_s, u"ger"_s}
        << QStringList{u"eng"_s, u"fre"_s} << QStringList{u"ger"_s}
        << u"Left out: the German sound track \"Deutsch\" (only English and French were "
           u"chosen), 1 subtitle track (only German was chosen)"_s;
    // Nothing is said about subtitles in this choice, so both tracks stay and the message speaks
    // of sound only.
    QTest::addRow("the first sound track")
        << QStringList{u"--audio"_s, u"first"_s} << QStringList{u"eng"_s}
        << QStringList{u"eng"_s, u"ger"_s}
        << u"Left out: the German sound track \"Deutsch\" and the French sound track "
           u"\"Commentary\" (only the first was chosen)"_s;
}

void TracksTest::chosenTracks() {
    QFETCH(QStringList, choice);
    QFETCH(QStringList, sounds);
    QFETCH(QStringList, subtitles);
    QFETCH(QString, leftOut);
    QString said;
    // The copying profile into Matroska can hold all of film.mkv, so a track that is missing here
    // was dropped by the choice and not by the format.
    const QJsonObject probed =
        converted(choice + QStringList{u"-p"_s, u"MKV (Copy Video and Audio)"_s, in(u"film.mkv"_s)},
                  u"film.mkv"_s, &said);
    QCOMPARE(each(streamsOf(probed, u"audio"_s),
                  [](const QJsonObject &s) { return tag(s, u"language"_s); }),
             sounds);
    QCOMPARE(each(streamsOf(probed, u"subtitle"_s),
                  [](const QJsonObject &s) { return tag(s, u"language"_s); }),
             subtitles);
    QVERIFY2(said.contains(leftOut), qPrintable(said));
}

// The drawn track is in the picture and not beside it; the file's name
// holds what FFmpeg's filter syntax reads (":", "'", "[", ",", ";").
void TracksTest::subtitlesDrawnIntoThePicture() {
    const QString input = in(u"we:ird/it's [a], b;c.mkv"_s);
    // This first run is the comparison: without the option the subtitle stays a track of its own
    // and the picture stays dark.
    const QJsonObject plain =
        converted({u"-p"_s, u"MP4 (H.264 + AAC)"_s, input}, u"it's [a], b;c.mp4"_s, nullptr);
    QCOMPARE(streamsOf(plain, u"subtitle"_s).size(), 1);
    const QString plainPath = m_work.filePath(u"out/%1/it's [a], b;c.mp4"_s.arg(m_runs));
    // Black has a luma of 16 in ordinary video range, so 40 leaves some room for coding noise.
    // White text reaches towards 235, well above the 150 asked for below.
    QVERIFY(brightestAtBottom(plainPath) < 40);

    const QJsonObject drawn =
        converted({u"--burn-subtitles"_s, u"eng"_s, u"-p"_s, u"MP4 (H.264 + AAC)"_s, input},
                  u"it's [a], b;c.mp4"_s, nullptr);
    QCOMPARE(streamsOf(drawn, u"subtitle"_s).size(), 0);
    // The path is built again because the second conversion raised m_runs; plainPath still names
    // the first output.
    const QString drawnPath = m_work.filePath(u"out/%1/it's [a], b;c.mp4"_s.arg(m_runs));
    QVERIFY2(brightestAtBottom(drawnPath) > 150, qPrintable(drawnPath));

    // This run has to be refused, so it goes through convert(), which gives back the exit code.
    // Copied video is never decoded, and there is no picture to draw into. The track is chosen by
    // number here and by language above.
    const ProgramRun copied =
        convert({u"--burn-subtitles"_s, u"1"_s, u"-p"_s, u"MKV (Copy Video and Audio)"_s, input},
                m_work.filePath(u"out/copied"_s));
    QCOMPARE(copied.exitCode, 1);
    QVERIFY2(copied.err.contains("Subtitles can only be drawn into a picture that is encoded"),
             copied.err.constData());
}

// The rows cover a container that can hold a cover as an attached picture and one into which
// FFmpeg cannot write it.
void TracksTest::songKeepsTagsAndCover_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("keepsCover");
    QTest::addRow("MP3") << u"MP3 Audio (VBR High Quality)"_s << u"song.mp3"_s << true;
    QTest::addRow("M4A") << u"M4A Audio (AAC)"_s << u"song.m4a"_s << true;
    QTest::addRow("Opus") << u"Opus Audio"_s << u"song.opus"_s << false;
}

void TracksTest::songKeepsTagsAndCover() {
    QFETCH(QString, profile);
    QFETCH(QString, output);
    QFETCH(bool, keepsCover);
    QString said;
    const QJsonObject probed = converted({u"-p"_s, profile, in(u"song.flac"_s)}, output, &said);
    QCOMPARE(streamsOf(probed, u"audio"_s).size(), 1);
    // Ogg keeps its tags with the sound, the others with the file.
    const QJsonObject tagged = output.endsWith(u".opus"_s) ? streamsOf(probed, u"audio"_s).first()
                                                           : probed.value(u"format"_s).toObject();
    QCOMPARE(tag(tagged, u"title"_s), u"Song"_s);
    QCOMPARE(tag(tagged, u"artist"_s), u"Band"_s);
    QCOMPARE(tag(tagged, u"album"_s), u"Album"_s);
    QCOMPARE(tag(tagged, u"track"_s), u"3"_s);
    const QList<QJsonObject> pictures = streamsOf(probed, u"video"_s);
    // The cover is expected exactly once or not at all; a second picture stream would fail as
    // well.
    QCOMPARE(pictures.size(), keepsCover ? 1 : 0);
    for (const QJsonObject &picture : pictures) {
        QCOMPARE(mark(picture, u"attached_pic"_s), 1);
        // The cover inside song.flac is already a JPEG, and it must still be one in the output.
        QCOMPARE(picture.value(u"codec_name"_s).toString(), u"mjpeg"_s);
    }
    // Both sides are truth values, so this works in two directions: the message must appear when
    // the cover is lost and must not appear when it is kept.
    QCOMPARE(said.contains(u"Left out: the cover picture (FFmpeg cannot put a cover picture into "
                           u"Opus)"_s),
             !keepsCover);
}

// The areas follow from fitting the picture into 1024x768. 160x90 fills the width: 1024 * 90 / 160
// = 576 lines, leaving (768 - 576) / 2 = 96 above. 90x160 fills the height: 768 * 90 / 160 = 432
// columns, leaving (1024 - 432) / 2 = 296 on the left.
void TracksTest::fixedSizeKeepsTheShape_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<int>>("area"); // width, height, left, top of the picture
    QTest::addRow("16:9") << u"wide.mp4"_s << QList<int>{1024, 576, 0, 96};
    QTest::addRow("portrait") << u"upright.mp4"_s << QList<int>{432, 768, 296, 0};
    // The stored picture is wide and only marked as turned, so the upright result shows that the
    // mark was applied before the picture was fitted.
    QTest::addRow("filmed on its side") << u"turned.mp4"_s << QList<int>{432, 768, 296, 0};
}

// The profile's 1024x768 stays the output's size; the picture keeps its
// shape inside it, with black bars where the shape needs them.
void TracksTest::fixedSizeKeepsTheShape() {
    QFETCH(QString, input);
    QFETCH(QList<int>, area);
    const QString output = QFileInfo(input).completeBaseName() + u".avi"_s;
    const QJsonObject probed =
        converted({u"-p"_s, u"AVI (MPEG4-XviD-Best Quality)"_s, in(input)}, output, nullptr);
    const QList<QJsonObject> pictures = streamsOf(probed, u"video"_s);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first().value(u"width"_s).toInt(), 1024);
    QCOMPARE(pictures.first().value(u"height"_s).toInt(), 768);
    const QList<int> found = pictureArea(m_work.filePath(u"out/%1/"_s.arg(m_runs)) + output);
    // Guards the indexing below, since pictureArea() returns an empty list when nothing was
    // measured.
    QCOMPARE(found.size(), 4);
    // Four pixels of tolerance allow for cropdetect's even rounding and for edges softened by
    // scaling and lossy coding.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(found.at(i) - area.at(i)) <= 4,
                 qPrintable(u"found %1:%2:%3:%4"_s.arg(found.at(0))
                                .arg(found.at(1))
                                .arg(found.at(2))
                                .arg(found.at(3))));
}

// The pixel format, transfer and primaries belong together. An 8-bit file that kept the HDR
// labels, or a 10-bit one that lost them, would be shown with wrong colours.
void TracksTest::hdrStaysRight_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("pictureFormat");
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<QString>("primaries");
    QTest::addRow("8-bit H.264: mapped to BT.709")
        << u"MP4 (H.264 + AAC)"_s << u"yuv420p"_s << u"bt709"_s << u"bt709"_s;
    QTest::addRow("H.265: kept as HDR")
        << u"MP4 (H.265 + AAC)"_s << u"yuv420p10le"_s << u"smpte2084"_s << u"bt2020"_s;
}

void TracksTest::hdrStaysRight() {
    QFETCH(QString, profile);
    QFETCH(QString, pictureFormat);
    QFETCH(QString, transfer);
    QFETCH(QString, primaries);
    const QJsonObject probed =
        converted({u"-p"_s, profile, in(u"hdr.mkv"_s)}, u"hdr.mp4"_s, nullptr);
    // The source has no sound, so only the picture is looked at.
    const QJsonObject picture = firstStream(probed, u"video"_s);
    QCOMPARE(picture.value(u"pix_fmt"_s).toString(), pictureFormat);
    QCOMPARE(picture.value(u"color_transfer"_s).toString(), transfer);
    QCOMPARE(picture.value(u"color_primaries"_s).toString(), primaries);
}

// Chapters left behind by a cut made with another tool are clipped to the
// media, as HandBrake does: the file lasts as long as its picture and sound.
void TracksTest::chaptersPastTheEndAreClipped() {
    QString said;
    const QJsonObject probed =
        converted({u"-p"_s, u"MP4 (H.264 + AAC)"_s, in(u"cut.mkv"_s)}, u"cut.mp4"_s, &said);
    QVERIFY2(!probed.isEmpty(), qPrintable(said));
    const double seconds =
        probed.value(u"format"_s).toObject().value(u"duration"_s).toString().toDouble();
    // The source lasts 5 seconds. If the leftover chapter times counted, the file would claim to
    // last up to a minute.
    QVERIFY2(seconds > 4.8 && seconds < 5.3, qPrintable(QString::number(seconds)));
    const QList<double> ends = chapterEnds(m_work.filePath(u"out/%1/cut.mp4"_s.arg(m_runs)));
    // Of the three chapters, 0 to 2 seconds stays as it is, 2 to 30 is cut at the end of the
    // media, and 30 to 60 starts after the end and disappears, which leaves two.
    QCOMPARE(ends.size(), 2);
    QVERIFY2(ends.last() <= 5.1, qPrintable(QString::number(ends.last())));
}

// Files with more than the few tracks and tags a listing once held: every
// track comes through, and a sound file gets no picture.
void TracksTest::manyTracksAndTags_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("sounds");
    QTest::addRow("100 sound tracks, remuxed")
        << u"many.mkv"_s << u"MKV (Copy Video and Audio)"_s << u"many.mkv"_s << 1 << 100;
    QTest::addRow("100 sound tracks, into MP4")
        << u"many.mkv"_s << u"MP4 (H.264 + AAC)"_s << u"many.mp4"_s << 1 << 100;
    QTest::addRow("a megabyte of tags")
        << u"tagged.mkv"_s << u"MP4 (H.264 + AAC)"_s << u"tagged.mp4"_s << 1 << 3;
    // A video profile is given a file without any picture: it must produce sound only and still
    // keep both tracks.
    QTest::addRow("sound alone with a megabyte of tags")
        << u"tagged.mka"_s << u"MP4 (H.264 + AAC)"_s << u"tagged.mp4"_s << 0 << 2;
}

void TracksTest::manyTracksAndTags() {
    QFETCH(QString, input);
    QFETCH(QString, profile);
    QFETCH(QString, output);
    QFETCH(int, pictures);
    QFETCH(int, sounds);
    QString said;
    const QJsonObject probed = converted({u"-p"_s, profile, in(input)}, output, &said);
    QCOMPARE(streamsOf(probed, u"video"_s).size(), pictures);
    QCOMPARE(streamsOf(probed, u"audio"_s).size(), sounds);
    // None of these containers has a reason to drop a track, so the message must not appear at
    // all.
    QVERIFY2(!said.contains(u"Left out"_s), qPrintable(said));
}

// The first picture's HDR10 metadata, as ffprobe reads it from the frame.
void TracksTest::hdr10KeepsItsLightLevels() {
    // The returned probe is not used: the values are read from the first frame below, from the
    // file this call leaves in the latest numbered folder.
    converted({u"-p"_s, u"MP4 (H.265 + AAC)"_s, in(u"hdr10.mkv"_s)}, u"hdr10.mp4"_s, nullptr);
    // The interval "%+#1" stops after one packet, which is enough because the metadata is wanted
    // from the first frame only.
    const ProgramRun run =
        runProgram(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v:0"_s,
                                  u"-read_intervals"_s, u"%+#1"_s, u"-show_frames"_s, u"-of"_s,
                                  u"json"_s, m_work.filePath(u"out/%1/hdr10.mp4"_s.arg(m_runs))});
    QVERIFY2(run.succeeded(), run.err.constData());
    const QJsonArray frames =
        QJsonDocument::fromJson(run.out).object().value(u"frames"_s).toArray();
    // Has to come before frames.first(), which needs at least one entry.
    QVERIFY(!frames.isEmpty());
    QJsonObject display;
    QJsonObject light;
    // The entries are told apart by their type text and not by position, as a frame can carry
    // other side data too. A missing kind leaves its object empty, and the comparisons below then
    // fail.
    for (const QJsonValue &data : frames.first().toObject().value(u"side_data_list"_s).toArray()) {
        const QJsonObject entry = data.toObject();
        const QString type = entry.value(u"side_data_type"_s).toString();
        if (type == u"Mastering display metadata"_s)
            display = entry;
        else if (type == u"Content light level metadata"_s)
            light = entry;
    }
    // ffprobe prints each value as a fraction over its unit, so R(34000,...) in hdr10Parameters
    // comes back as 34000/50000. One value from each group is checked: a primary, the white point
    // and both light limits.
    QCOMPARE(display.value(u"red_x"_s).toString(), u"34000/50000"_s);
    QCOMPARE(display.value(u"white_point_y"_s).toString(), u"16450/50000"_s);
    QCOMPARE(display.value(u"max_luminance"_s).toString(), u"10000000/10000"_s);
    QCOMPARE(display.value(u"min_luminance"_s).toString(), u"50/10000"_s);
    // The two light levels are the max-cll pair, first the brightest pixel and then the highest
    // frame average.
    QCOMPARE(light.value(u"max_content"_s).toInt(), 1000);
    QCOMPARE(light.value(u"max_average"_s).toInt(), 400);
}

// No window is opened, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TracksTest)
#include "tst_e2e_tracks.moc"
