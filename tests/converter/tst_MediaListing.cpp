/*
 * Checks what the converter learns from the text FFmpeg prints about an input. A table of fixed
 * lines goes straight through StreamLine::parse(), while the other tests have ffmpeg make a small
 * file, let ffmpeg list it, and pass the listing line by line through MediaLayout to get a
 * MediaFile. The files share one temporary directory, where initTestCase() first puts the
 * chapters, subtitle and font that the film is made from.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "media/MediaLayout.h"
#include "media/StreamLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What FFmpeg's listing of an input tells the converter: its streams with
// their languages, titles and marks, the picture's size, rate, colour tags
// and turn, the sound's rate and channels, attachments, chapters.
class tst_MediaListing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and again before each row of a table, so the
    // setting holds for all of them.
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();

    void streamLine_data();
    void streamLine();
    void filmWithTracks();
    void turnedPicture();
    void coverPicture();

private:
    // The input as FFmpeg lists it.
    MediaFile listed(const QString &name) const;
    bool make(const QString &name, const QStringList &arguments) const;

    // Shared by all tests of the class, so each file made here needs its own name. The directory
    // and its contents go when the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

using Stream = MediaStream;

// Comparing the size catches a short write. The file is closed on return, so a program started
// afterwards finds the text in place.
bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// If a check fails here, QtTest runs none of the test functions, so they can count on these three
// files.
void tst_MediaListing::initTestCase() {
    QVERIFY(m_dir.isValid());
    // With a time base of 1/1000 the numbers are milliseconds: one chapter from 0 to 1 s and one
    // from 1 to 2 s, which together fill the two-second film.
    QVERIFY(writeText(m_dir.filePath(u"chapters.txt"_s),
                      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n"));
    QVERIFY(writeText(m_dir.filePath(u"words.srt"_s), "1\n00:00:00,000 --> 00:00:01,000\nHi\n"));
    // These bytes are no real font. They only have to be carried along, as an attachment is stored
    // without being decoded.
    QVERIFY(writeText(m_dir.filePath(u"font.ttf"_s), QByteArray(512, 'f')));
}

// Runs in the temporary directory, so the arguments can name their inputs without a path. The
// output comes last, -y lets a second try write over a first, and -nostdin keeps ffmpeg from
// waiting for a key. A failure is only returned, so a caller can try other arguments.
bool tst_MediaListing::make(const QString &name, const QStringList &arguments) const {
    const ProgramRun run = runProgram(u"ffmpeg"_s,
                                      QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} +
                                          arguments + QStringList{m_dir.filePath(name)},
                                      ProgramOptions().in(m_dir.path()));
    return run.succeeded();
}

MediaFile tst_MediaListing::listed(const QString &name) const {
    // With an input and no output, ffmpeg prints the listing to its error output and then exits
    // with an error. That is why the exit state is not checked here.
    const ProgramRun run =
        runProgram(u"ffmpeg"_s, {u"-hide_banner"_s, u"-nostdin"_s, u"-i"_s, m_dir.filePath(name)});
    MediaLayout layout;
    for (const QByteArray &line : run.err.split('\n'))
        layout.takeLine(line);
    return layout.input();
}

// Lines as FFmpeg 5.1 to 7.1 print them.
void tst_MediaListing::streamLine_data() {
    // Details may stand in any order, as both sides are sorted before they are compared. A field
    // that the line does not set must be left out, because one found too many fails the row as
    // well.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("details"); // the fields that the line sets, as key=value

    // "und" gives an empty language. The single bt709 stands for matrix, primaries and transfer
    // alike, and the SAR of 1:1 is the normal case and so is not among the details.
    QTest::addRow("picture in MP4")
        << QByteArray("  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
                      "yuv420p(tv, bt709, progressive), 1920x1080 [SAR 1:1 DAR 16:9], 4996 kb/s, "
                      "29.97 fps, 29.97 tbr, 30k tbn (default)")
        << QByteArray("Video") << QByteArray("h264") << QByteArray()
        << QByteArray("default size=1920x1080 fps=29.97 kbps=4996 format=yuv420p range=tv "
                      "colour=bt709/bt709/bt709");
    // Three tags are split in the order matrix, primaries, transfer. The line gives no kb/s, so no
    // kbps may turn up, not even 0.
    QTest::addRow("HDR picture, colour tags apart")
        << QByteArray("  Stream #0:0: Video: hevc (Main 10), yuv420p10le(tv, "
                      "bt2020nc/bt2020/smpte2084), 3840x2160, 23.98 fps, 23.98 tbr, 1k tbn")
        << QByteArray("Video") << QByteArray("hevc") << QByteArray()
        << QByteArray("size=3840x2160 fps=23.98 format=yuv420p10le range=tv "
                      "colour=bt2020nc/bt2020/smpte2084 hdr");
    // The codec's own brackets hold a profile and a tag, and neither may be taken for the pixel
    // format or for colours.
    QTest::addRow("picture without colour tags")
        << QByteArray("  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), "
                      "yuv420p, 320x240 [SAR 1:1 DAR 4:3], 422 kb/s, 25 fps, 25 tbr, 25 tbn")
        << QByteArray("Video") << QByteArray("mpeg4") << QByteArray()
        << QByteArray("size=320x240 fps=25 kbps=422 format=yuv420p");
    // 32:27 is 1.185185..., which QByteArray::number() writes with six significant digits as
    // 1.18519. "top first" shares the brackets with the range but must not end up as a colour.
    QTest::addRow("anamorphic picture")
        << QByteArray("  Stream #0:0[0x1e0]: Video: mpeg2video (Main), yuv420p(tv, top first), "
                      "720x480 [SAR 32:27 DAR 16:9], 29.97 fps, 29.97 tbr, 90k tbn")
        << QByteArray("Video") << QByteArray("mpeg2video") << QByteArray()
        << QByteArray("size=720x480 sar=1.18519 fps=29.97 format=yuv420p range=tv");
    // The brackets in "5.1(side)" belong to the layout, while "(forced)" at the end of the line is
    // a mark.
    QTest::addRow("sound with its language, surround")
        << QByteArray("  Stream #0:1[0x2](ger): Audio: ac3 (ac-3 / 0x332D6361), 48000 Hz, "
                      "5.1(side), fltp, 448 kb/s (forced)")
        << QByteArray("Audio") << QByteArray("ac3") << QByteArray("ger")
        << QByteArray("forced rate=48000 layout=5.1(side) kbps=448");
    QTest::addRow("sound marked twice, no bit rate")
        << QByteArray("  Stream #0:1(eng): Audio: aac (LC), 44100 Hz, stereo, fltp "
                      "(default) (forced)")
        << QByteArray("Audio") << QByteArray("aac") << QByteArray("eng")
        << QByteArray("default forced rate=44100 layout=stereo");
    // The kind is still Video, and only the mark tells a cover from a film. The 90k tbr is no
    // frame rate, so no fps is expected.
    QTest::addRow("cover picture")
        << QByteArray("  Stream #0:1: Video: png, rgb24(pc), 64x64, 90k tbr, 90k tbn "
                      "(attached pic)")
        << QByteArray("Video") << QByteArray("png") << QByteArray()
        << QByteArray("picture size=64x64 format=rgb24 range=pc");
    // A printed rate of 0 kb/s is a known rate and is kept, unlike a line without one.
    QTest::addRow("subtitle, language undefined")
        << QByteArray("  Stream #0:2(und): Subtitle: mov_text (tx3g / 0x67337874), 0 kb/s")
        << QByteArray("Subtitle") << QByteArray("mov_text") << QByteArray() << QByteArray("kbps=0");
    QTest::addRow("attachment") << QByteArray("  Stream #0:4: Attachment: ttf")
                                << QByteArray("Attachment") << QByteArray("ttf") << QByteArray()
                                << QByteArray();
}

void tst_MediaListing::streamLine() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, details);

    // The result is optional, and the check ends the test before an empty one would be read.
    const std::optional<Stream> parsed = StreamLine::parse(line);
    QVERIFY(parsed);
    QCOMPARE(parsed->kind, kind);
    QCOMPARE(parsed->codec, codec);
    QCOMPARE(parsed->language, language);
    // Writes down each field that differs from its unset value, so that one comparison covers both
    // what is missing and what should not be there.
    QList<QByteArray> found;
    if (parsed->isDefault)
        found << "default";
    if (parsed->isForced)
        found << "forced";
    if (parsed->isPicture)
        found << "picture";
    if (parsed->width > 0)
        found << "size=" + QByteArray::number(parsed->width) + 'x' +
                     QByteArray::number(parsed->height);
    // Square pixels must come out as exactly 1, whether the line says SAR 1:1 or nothing at all.
    if (parsed->sampleAspect != 1)
        found << "sar=" + QByteArray::number(parsed->sampleAspect);
    if (parsed->framesPerSecond > 0)
        found << "fps=" + QByteArray::number(parsed->framesPerSecond);
    if (parsed->sampleRate > 0)
        found << "rate=" + QByteArray::number(parsed->sampleRate);
    if (!parsed->channelLayout.isEmpty())
        found << "layout=" + parsed->channelLayout;
    // Zero is a rate that was given; a negative number means none was.
    if (parsed->kbitPerSecond >= 0)
        found << "kbps=" + QByteArray::number(parsed->kbitPerSecond);
    if (!parsed->pixelFormat.isEmpty())
        found << "format=" + parsed->pixelFormat;
    const MediaColour &colour = parsed->colour;
    if (!colour.range.isEmpty())
        found << "range=" + colour.range;
    if (!colour.matrix.isEmpty())
        found << "colour=" + colour.matrix + '/' + colour.primaries + '/' + colour.transfer;
    if (colour.isHdr())
        found << "hdr";
    std::sort(found.begin(), found.end());
    // Splitting empty details gives one empty item, as in the attachment row. It has to go, or it
    // would never match the empty list of what was found.
    QList<QByteArray> wanted = details.split(' ');
    wanted.removeAll(QByteArray());
    std::sort(wanted.begin(), wanted.end());
    QCOMPARE(found, wanted);
}

// A film as people bring it: two sound tracks with languages, a title and
// marks, a subtitle track, chapters, a font, and HDR colour tags.
void tst_MediaListing::filmWithTracks() {
    // The inputs are numbered in the order given: 0 the picture, 1 and 2 the sounds, 3 the
    // subtitles, 4 the chapters. The maps take 0 to 3 as streams, and input 4 gives only its
    // chapters. In "s:a:1" the number counts among the sound tracks of the output, so it means the
    // second one.
    QVERIFY(make(u"film.mkv"_s, {u"-f"_s,
                                 u"lavfi"_s,
                                 u"-i"_s,
                                 u"testsrc2=s=320x240:d=2"_s,
                                 u"-f"_s,
                                 u"lavfi"_s,
                                 u"-i"_s,
                                 u"sine=d=2"_s,
                                 u"-f"_s,
                                 u"lavfi"_s,
                                 u"-i"_s,
                                 u"sine=f=300:d=2:sample_rate=48000"_s,
                                 u"-i"_s,
                                 u"words.srt"_s,
                                 u"-i"_s,
                                 u"chapters.txt"_s,
                                 u"-map"_s,
                                 u"0"_s,
                                 u"-map"_s,
                                 u"1"_s,
                                 u"-map"_s,
                                 u"2"_s,
                                 u"-map"_s,
                                 u"3"_s,
                                 u"-map_chapters"_s,
                                 u"4"_s,
                                 u"-metadata"_s,
                                 u"title=Our holiday"_s,
                                 u"-metadata"_s,
                                 u"artist=Ann"_s,
                                 u"-c:v"_s,
                                 u"libx264"_s,
                                 u"-pix_fmt"_s,
                                 u"yuv420p10le"_s,
                                 u"-color_primaries"_s,
                                 u"bt2020"_s,
                                 u"-color_trc"_s,
                                 u"smpte2084"_s,
                                 u"-colorspace"_s,
                                 u"bt2020nc"_s,
                                 u"-color_range"_s,
                                 u"tv"_s,
                                 u"-c:a"_s,
                                 u"aac"_s,
                                 u"-ac:a:1"_s,
                                 u"2"_s,
                                 u"-c:s"_s,
                                 u"copy"_s,
                                 u"-metadata:s:a:0"_s,
                                 u"language=eng"_s,
                                 u"-metadata:s:a:0"_s,
                                 u"title=Main"_s,
                                 u"-metadata:s:a:1"_s,
                                 u"language=ger"_s,
                                 u"-disposition:a:0"_s,
                                 u"default"_s,
                                 u"-disposition:a:1"_s,
                                 u"forced"_s,
                                 u"-metadata:s:s:0"_s,
                                 u"language=eng"_s,
                                 u"-attach"_s,
                                 u"font.ttf"_s,
                                 u"-metadata:s:t:0"_s,
                                 u"mimetype=application/x-truetype-font"_s}));
    const MediaFile film = listed(u"film.mkv"_s);
    QVERIFY(film.isListed);
    QCOMPARE(film.format, QByteArray("matroska,webm"));
    // Sound is coded in frames of a fixed size that need not end at exactly 2 s, hence the
    // tolerance.
    QVERIFY(qAbs(film.seconds - 2) < 0.1);
    QCOMPARE(film.chapters, 2);
    // The file's own tags; FFmpeg's name for itself is none of them.
    QCOMPARE(film.tags, (QList<QByteArray>{"title", "artist"}));
    // One picture, two sounds, one subtitle track and the font, which counts as a stream too.
    QCOMPARE(film.streams.size(), 5);

    const Stream &picture = film.streams.at(0);
    QCOMPARE(picture.kind, QByteArray("Video"));
    QCOMPARE(picture.width, 320);
    QCOMPARE(picture.pixelFormat, QByteArray("yuv420p10le"));
    QCOMPARE(picture.colour.transfer, QByteArray("smpte2084"));
    QVERIFY(picture.colour.isHdr());

    const QList<Stream> sounds = film.of("Audio");
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds.at(0).language, QByteArray("eng"));
    QCOMPARE(sounds.at(0).title, QByteArray("Main"));
    QVERIFY(sounds.at(0).isDefault);
    QCOMPARE(sounds.at(1).language, QByteArray("ger"));
    // The second track was given no title, so neither the first track's "Main" nor the film's own
    // title may show up here.
    QVERIFY(sounds.at(1).title.isEmpty());
    QVERIFY(sounds.at(1).isForced);
    QCOMPARE(sounds.at(1).sampleRate, 48000);
    // The sine is mono; "-ac:a:1 2" made this track stereo.
    QCOMPARE(sounds.at(1).channelLayout, QByteArray("stereo"));

    QCOMPARE(film.of("Subtitle").constFirst().codec, QByteArray("subrip"));
    QCOMPARE(film.of("Attachment").constFirst().fileName, QByteArray("font.ttf"));
}

// A phone's portrait video is stored on its side with a turn to show it by.
// FFmpeg 7 sets the turn with -display_rotation, earlier ones take the
// "rotate" tag of a copied stream.
void tst_MediaListing::turnedPicture() {
    QVERIFY(make(u"upright.mp4"_s, {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=s=320x240:d=1"_s,
                                    u"-c:v"_s, u"mpeg4"_s}));
    // Here failure is an expected answer: an ffmpeg that does not know the option refuses it, and
    // the same file is then made with the tag. Only if that fails too does the test fail.
    if (!make(u"turned.mp4"_s,
              {u"-display_rotation"_s, u"90"_s, u"-i"_s, u"upright.mp4"_s, u"-c"_s, u"copy"_s}))
        QVERIFY(make(u"turned.mp4"_s, {u"-i"_s, u"upright.mp4"_s, u"-c"_s, u"copy"_s,
                                       u"-metadata:s:v:0"_s, u"rotate=90"_s}));
    const MediaFile turned = listed(u"turned.mp4"_s);
    QCOMPARE(turned.streams.size(), 1);
    // Only the size of the turn is checked, so 90 and -90 both pass.
    QCOMPARE(qAbs(turned.streams.constFirst().rotation), 90.0);
}

// An MP3's cover is a picture stream marked as one, never the video.
void tst_MediaListing::coverPicture() {
    // The test picture has no end of its own, so it is stopped after one frame.
    QVERIFY(make(u"cover.png"_s,
                 {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=s=64x64"_s, u"-frames:v"_s, u"1"_s}));
    QVERIFY(make(u"song.mp3"_s,
                 {u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=d=1"_s, u"-i"_s, u"cover.png"_s, u"-map"_s,
                  u"0"_s, u"-map"_s, u"1"_s, u"-c:a"_s, u"libmp3lame"_s, u"-c:v"_s, u"png"_s,
                  u"-disposition:v"_s, u"attached_pic"_s, u"-metadata"_s, u"title=Song"_s}));
    const MediaFile song = listed(u"song.mp3"_s);
    QCOMPARE(song.of("Audio").size(), 1);
    // of() and has() leave the cover out under "Video", although it remains in the list of
    // streams.
    QVERIFY(song.of("Video").isEmpty());
    QVERIFY(song.has("Audio") && !song.has("Video"));
    QCOMPARE(song.streams.size(), 2);
    QVERIFY(song.streams.at(1).isPicture);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_MediaListing)
#include "tst_MediaListing.moc"
