/*
 * Checks what the converter reads from a media file through FFmpeg's libraries. Each test has the
 * ffmpeg program make a small file with known properties, opens it with LibavInput, lets
 * MediaReading turn it into a MediaFile, and compares that with what ffmpeg was told to write. The
 * tests share one temporary directory, where initTestCase() first puts the chapters, subtitles and
 * font that some of them build on. Otherwise each test makes its own files, so none relies on
 * another having run before it.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "media/LibavInput.h"
#include "media/MediaReading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What FFmpeg's libraries read from a file the converter is given: its
// streams with their languages, titles and marks, the picture's size, rate,
// colour tags, field order, turn and HDR light levels, the sound's rate and
// channels, attachments, chapters and tags. The files are made by the ffmpeg
// on PATH.
class tst_MediaReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and before each row of the streams table.
    void init() { failOnUnexpectedWarnings(); }
    void initTestCase();

    void filmWithTracks();
    void streams_data();
    void streams();
    void turnedPicture();
    void coverPicture();
    void hdr10LightLevels();
    void chaptersPastTheEnd();
    void hundredSoundTracks();

private:
    // The file as MediaReading finds it; not isListed when it cannot be read.
    MediaFile read(const QString &name) const;
    bool make(const QString &name, const QStringList &arguments) const;

    // One directory for the whole class, removed with the test object. The tests and table rows
    // use different file names, so none writes over another's file.
    QTemporaryDir m_dir;
};

namespace {

using Stream = MediaStream;

// True only if the file opened and took the whole text. It is closed on return, so ffmpeg can read
// it straight away.
bool writeText(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The four arguments that make a filter graph an input. They go before the output's options,
// because ffmpeg applies an option to the next file named after it.
QStringList lavfi(const QString &graph) {
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, graph};
}

QByteArray yesOrNo(bool value) {
    return value ? QByteArrayLiteral("yes") : QByteArrayLiteral("no");
}

// One fact of a stream, as the table of streams names it.
QByteArray fact(const Stream &stream, QByteArrayView key) {
    // Numbers are written with QByteArray::number(), which keeps six significant digits:
    // 30000/1001 becomes "29.97" and 32/27 becomes "1.18519". The table has to give them in the
    // same form.
    if (key == "size")
        return QByteArray::number(stream.width) + 'x' + QByteArray::number(stream.height);
    if (key == "sar")
        return QByteArray::number(stream.sampleAspect);
    if (key == "fps")
        return QByteArray::number(stream.framesPerSecond);
    if (key == "format")
        return stream.pixelFormat;
    if (key == "field")
        return stream.fieldOrder;
    if (key == "language")
        return stream.language;
    // Marks answer "no" as well as "yes", so a row can also demand that a mark is not set, as
    // "default=no" does.
    if (key == "default")
        return yesOrNo(stream.isDefault);
    if (key == "forced")
        return yesOrNo(stream.isForced);
    if (key == "rate")
        return QByteArray::number(stream.sampleRate);
    if (key == "layout")
        return stream.channelLayout;
    if (key == "kbps")
        return QByteArray::number(stream.kbitPerSecond);
    // A misspelt key in the table gets this answer, which cannot equal a value there because the
    // facts are split at spaces. The row then fails and does not pass unnoticed.
    return QByteArrayLiteral("(no such fact)");
}

} // namespace

// A failed check here keeps QtTest from running the test functions, which saves them from failing
// one by one for want of an input.
void tst_MediaReading::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The time base of 1/1000 makes these milliseconds: two chapters of one second each, the
    // second ending together with the two-second film.
    QVERIFY(writeText(m_dir.filePath(u"chapters.txt"_s),
                      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n"));
    QVERIFY(writeText(m_dir.filePath(u"words.srt"_s), "1\n00:00:00,000 --> 00:00:01,000\nHi\n"));
    QVERIFY(writeText(m_dir.filePath(u"font.ttf"_s), QByteArray(512, 'f')));
}

// The working directory is the temporary one, so arguments can say "words.srt" without a path,
// while the output is given in full at the end. -y replaces a file left by an earlier try. The
// result is returned and not checked here, because turnedPicture() goes on after a failure.
bool tst_MediaReading::make(const QString &name, const QStringList &arguments) const {
    const ProgramRun run = runProgram(u"ffmpeg"_s,
                                      QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} +
                                          arguments + QStringList{m_dir.filePath(name)},
                                      ProgramOptions().in(m_dir.path()));
    return run.succeeded();
}

MediaFile tst_MediaReading::read(const QString &name) const {
    // The input is limited to the file protocol, which is all that a local test file needs.
    LibavInput::Limits limits;
    limits.protocols = "file";
    // encodeName() turns the path into the bytes the file system uses.
    LibavInput input(QFile::encodeName(m_dir.filePath(name)), std::move(limits));
    // Without stream information there is nothing to read, and the caller gets an empty MediaFile
    // with no streams.
    if (!input.findStreamInfo())
        return {};
    return MediaReading::of(input);
}

// A film as people bring it: two sound tracks with languages, a title and
// marks, a forced subtitle track, chapters, a font, and HDR colour tags.
void tst_MediaReading::filmWithTracks() {
    // Inputs count from 0 in the order given: picture, two sounds, subtitles, chapters. The first
    // four are mapped as streams, the last gives only its chapters, and the attached font becomes
    // the fifth stream. A number after "s:a:" or "s:s:" counts within that kind of stream in the
    // output.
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
                                 u"-disposition:s:0"_s,
                                 u"forced"_s,
                                 u"-attach"_s,
                                 u"font.ttf"_s,
                                 u"-metadata:s:t:0"_s,
                                 u"mimetype=application/x-truetype-font"_s}));
    const MediaFile film = read(u"film.mkv"_s);
    QVERIFY(film.isListed);
    QCOMPARE(film.format, QByteArray("matroska,webm"));
    // Coded sound comes in whole frames, so the length may miss 2 s by a little.
    QVERIFY(qAbs(film.seconds - 2) < 0.1);
    QCOMPARE(film.chapters, 2);
    // The second chapter ends at 2 s, where the film does, and that must not count as running past
    // it.
    QVERIFY(!film.chaptersRunPastEnd);
    // The file's own tags; FFmpeg's name for itself is none of them.
    QCOMPARE(film.tags, (QList<QByteArray>{"title", "artist"}));
    QCOMPARE(film.streams.size(), 5);

    const Stream &picture = film.streams.at(0);
    QCOMPARE(picture.kind, QByteArray("Video"));
    QCOMPARE(picture.width, 320);
    QCOMPARE(picture.pixelFormat, QByteArray("yuv420p10le"));
    QCOMPARE(picture.colour.range, QByteArray("tv"));
    QCOMPARE(picture.colour.matrix, QByteArray("bt2020nc"));
    QCOMPARE(picture.colour.primaries, QByteArray("bt2020"));
    QCOMPARE(picture.colour.transfer, QByteArray("smpte2084"));
    QVERIFY(picture.colour.isHdr());

    const QList<Stream> sounds = film.of("Audio");
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(sounds.at(0).language, QByteArray("eng"));
    QCOMPARE(sounds.at(0).title, QByteArray("Main"));
    QVERIFY(sounds.at(0).isDefault);
    QCOMPARE(sounds.at(1).language, QByteArray("ger"));
    // No title was set for this track, so it must not borrow the first track's or the film's.
    QVERIFY(sounds.at(1).title.isEmpty());
    QVERIFY(sounds.at(1).isForced);
    QCOMPARE(sounds.at(1).sampleRate, 48000);
    // The source is a mono sine, which "-ac:a:1 2" turned into stereo.
    QCOMPARE(sounds.at(1).channelLayout, QByteArray("stereo"));

    const Stream words = film.of("Subtitle").constFirst();
    QCOMPARE(words.codec, QByteArray("subrip"));
    QCOMPARE(words.language, QByteArray("eng"));
    QVERIFY(words.isForced);
    const Stream font = film.of("Attachment").constFirst();
    // The attached bytes are 512 times the letter f, so "ttf" can only come from what the
    // container says about them, not from their content.
    QCOMPARE(font.codec, QByteArray("ttf"));
    QCOMPARE(font.fileName, QByteArray("font.ttf"));
}

// Pictures stored in fields or whole, with wide pixels; sound with its
// channels, language and marks; a subtitle whose language is not given.
void tst_MediaReading::streams_data() {
    // Index is the stream's place in the file. Facts name only what a row cares about; other
    // fields are not looked at, so a row passes even if one of them has an unexpected value.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("facts"); // what the stream must say, as key=value

    // The wide pixels follow from the shape asked for: 16:9 over 720x480, which is 3:2, gives
    // 32:27 or 1.18519. The flags turn on interlaced coding, "-top 1" puts the top field first,
    // and "tt" is the field order expected for that.
    QTest::addRow("interlaced, top field first, wide pixels")
        << u"interlaced.ts"_s
        << lavfi(u"testsrc2=s=720x480:r=30000/1001:d=1"_s) +
               QStringList{u"-c:v"_s, u"mpeg2video"_s, u"-flags"_s,  u"+ildct+ilme"_s,
                           u"-top"_s, u"1"_s,          u"-aspect"_s, u"16:9"_s}
        << 0 << QByteArray("Video") << QByteArray("mpeg2video")
        << QByteArray("size=720x480 sar=1.18519 fps=29.97 format=yuv420p field=tt");
    // The counterpart to the row above: the same codec without the interlacing flags, and square
    // pixels that read as exactly 1.
    QTest::addRow("progressive") << u"progressive.ts"_s
                                 << lavfi(u"testsrc2=s=320x240:r=25:d=1"_s) +
                                        QStringList{u"-c:v"_s, u"mpeg2video"_s}
                                 << 0 << QByteArray("Video") << QByteArray("mpeg2video")
                                 << QByteArray("size=320x240 sar=1 fps=25 field=progressive");
    // The sine has a single channel, so the filter spreads it to 5.1(side) before it is coded.
    // Setting only "forced" must leave the default mark off.
    QTest::addRow("surround sound with its language, forced")
        << u"surround.mkv"_s
        << lavfi(u"sine=d=1:sample_rate=48000"_s) +
               QStringList{u"-af"_s,
                           u"aformat=channel_layouts=5.1(side)"_s,
                           u"-c:a"_s,
                           u"ac3"_s,
                           u"-b:a"_s,
                           u"448k"_s,
                           u"-metadata:s:a:0"_s,
                           u"language=ger"_s,
                           u"-disposition:a:0"_s,
                           u"forced"_s}
        << 0 << QByteArray("Audio") << QByteArray("ac3")
        << QByteArray("language=ger forced=yes default=no rate=48000 layout=5.1(side) kbps=448");
    // No sample rate is asked for, so the 44100 is the sine source's own.
    QTest::addRow("sound marked twice")
        << u"marked.mkv"_s << lavfi(u"sine=d=1"_s) + QStringList{u"-c:a"_s,
                                                                 u"aac"_s,
                                                                 u"-metadata:s:a:0"_s,
                                                                 u"language=eng"_s,
                                                                 u"-disposition:a:0"_s,
                                                                 u"default+forced"_s}
        << 0 << QByteArray("Audio") << QByteArray("aac")
        << QByteArray("language=eng default=yes forced=yes rate=44100");
    // The subtitle is the second stream, hence index 1. "language=" with nothing after it demands
    // an empty language, so a placeholder such as "und" would fail the row.
    QTest::addRow("subtitle in MP4, language undefined")
        << u"subtitled.mp4"_s
        << lavfi(u"testsrc2=s=160x90:d=1"_s) +
               QStringList{u"-i"_s, u"words.srt"_s, u"-map"_s,  u"0"_s,    u"-map"_s,
                           u"1"_s,  u"-c:v"_s,      u"mpeg4"_s, u"-c:s"_s, u"mov_text"_s}
        << 1 << QByteArray("Subtitle") << QByteArray("mov_text") << QByteArray("language=");
}

void tst_MediaReading::streams() {
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QFETCH(int, index);
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, facts);

    QVERIFY(make(file, arguments));
    const MediaFile media = read(file);
    // Guards the access below, and also catches a file that could not be read, as that one has no
    // streams and even index 0 is out of range.
    QVERIFY(index < media.streams.size());
    const Stream &stream = media.streams.at(index);
    QCOMPARE(stream.kind, kind);
    QCOMPARE(stream.codec, codec);
    // Each item is put together again from its key and the value found, then compared whole:
    // "fps=25" gives the key "fps", and the stream's 25 makes it "fps=25" again. A failure
    // therefore shows which fact was wrong.
    for (const QByteArray &wanted : facts.split(' ')) {
        const QByteArray key = wanted.left(wanted.indexOf('='));
        QCOMPARE(key + '=' + fact(stream, key), wanted);
    }
}

// A phone's portrait video is stored on its side with a turn to show it by.
// FFmpeg 7 sets the turn with -display_rotation and ignores the "rotate"
// tag; earlier ones know only the tag.
void tst_MediaReading::turnedPicture() {
    QVERIFY(make(u"upright.mp4"_s, {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=s=320x240:d=1"_s,
                                    u"-c:v"_s, u"mpeg4"_s}));
    // The first try may fail without harm, as an older ffmpeg refuses the option. The second
    // writes the same file by way of the tag, and only its failure ends the test.
    if (!make(u"turned.mp4"_s,
              {u"-display_rotation:v:0"_s, u"90"_s, u"-i"_s, u"upright.mp4"_s, u"-c"_s, u"copy"_s}))
        QVERIFY(make(u"turned.mp4"_s, {u"-i"_s, u"upright.mp4"_s, u"-c"_s, u"copy"_s,
                                       u"-metadata:s:v:0"_s, u"rotate=90"_s}));
    const MediaFile turned = read(u"turned.mp4"_s);
    QCOMPARE(turned.streams.size(), 1);
    // The sign is dropped, so a quarter turn either way passes.
    QCOMPARE(qAbs(turned.streams.constFirst().rotation), 90.0);
}

// An MP3's cover is a picture stream marked as one, never the video.
void tst_MediaReading::coverPicture() {
    // Without "-frames:v 1" the source would go on for ever, as it is given no duration.
    QVERIFY(make(u"cover.png"_s,
                 {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=s=64x64"_s, u"-frames:v"_s, u"1"_s}));
    QVERIFY(make(u"song.mp3"_s,
                 {u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=d=1"_s, u"-i"_s, u"cover.png"_s, u"-map"_s,
                  u"0"_s, u"-map"_s, u"1"_s, u"-c:a"_s, u"libmp3lame"_s, u"-c:v"_s, u"png"_s,
                  u"-disposition:v"_s, u"attached_pic"_s, u"-metadata"_s, u"title=Song"_s}));
    const MediaFile song = read(u"song.mp3"_s);
    QCOMPARE(song.of("Audio").size(), 1);
    // The cover's kind does not make it count as video: of() and has() pass it over, while the
    // list of streams still holds both.
    QVERIFY(song.of("Video").isEmpty());
    QVERIFY(song.has("Audio") && !song.has("Video"));
    QCOMPARE(song.streams.size(), 2);
    const Stream &cover = song.streams.at(1);
    QVERIFY(cover.isPicture);
    QCOMPARE(cover.codec, QByteArray("png"));
    QCOMPARE(cover.width, 64);
    QCOMPARE(cover.pixelFormat, QByteArray("rgb24"));
    QCOMPARE(cover.colour.range, QByteArray("pc"));
}

// An HDR10 film from x265 carries its mastering display and light levels in
// the stream itself, not in the container: they come from its first picture.
void tst_MediaReading::hdr10LightLevels() {
    // The values in "master-display" are whole numbers: x and y for green, blue, red and the white
    // point, then the highest and lowest luminance under L. "max-cll" gives the brightest content
    // and the brightest frame average. A colon separates one x265 option from the next.
    QVERIFY(
        make(u"hdr10.mkv"_s,
             lavfi(u"testsrc2=s=160x90:r=25:d=1"_s) +
                 QStringList{u"-c:v"_s, u"libx265"_s, u"-pix_fmt"_s, u"yuv420p10le"_s,
                             u"-color_primaries"_s, u"bt2020"_s, u"-color_trc"_s, u"smpte2084"_s,
                             u"-colorspace"_s, u"bt2020nc"_s, u"-x265-params"_s,
                             u"log-level=error:master-display=G(13250,34500)B(7500,3000)"
                             u"R(34000,16000)WP(15635,16450)L(10000000,50):max-cll=1000,400"_s}));
    const MediaFile hdr = read(u"hdr10.mkv"_s);
    QCOMPARE(hdr.streams.size(), 1);
    // This refers into hdr, which therefore has to stay alive until the last check.
    const MediaLightLevels &levels = hdr.streams.constFirst().lightLevels;
    QVERIFY(levels.hasMasteringDisplay);
    // x265 counts the primaries in 1/50000 and the luminance in 1/10000 cd/m².
    QCOMPARE(levels.green[0], 0.265);
    QCOMPARE(levels.green[1], 0.69);
    QCOMPARE(levels.blue[0], 0.15);
    QCOMPARE(levels.blue[1], 0.06);
    QCOMPARE(levels.red[0], 0.68);
    QCOMPARE(levels.red[1], 0.32);
    QCOMPARE(levels.whitePoint[0], 0.3127);
    QCOMPARE(levels.whitePoint[1], 0.329);
    // 10000000/10000 is 1000 cd/m², and 50/10000 is 0.005.
    QCOMPARE(levels.maxLuminance, 1000.0);
    QCOMPARE(levels.minLuminance, 0.005);
    QCOMPARE(levels.maxContentLight, 1000);
    QCOMPARE(levels.maxFrameAverageLight, 400);
}

// A film cut short by a tool that left its chapters as they were: those
// that begin after its end are no part of it, and the last one kept ends
// past it.
void tst_MediaReading::chaptersPastTheEnd() {
    // In seconds the chapters run from 0 to 1, 1 to 30 and 30 to 60, against a film of 2 s. The
    // first lies inside, the second begins inside but ends after it, and the third begins when the
    // film is long over.
    QVERIFY(writeText(m_dir.filePath(u"long-chapters.txt"_s),
                      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=30000\n"
                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\n"));
    QVERIFY(make(u"cut.mkv"_s, lavfi(u"testsrc2=s=160x90:d=2"_s) +
                                   QStringList{u"-i"_s, u"long-chapters.txt"_s, u"-map"_s, u"0"_s,
                                               u"-map_chapters"_s, u"1"_s, u"-c:v"_s, u"mpeg4"_s}));
    const MediaFile cut = read(u"cut.mkv"_s);
    // The length must be that of the picture, not stretched to the chapters' 60 s.
    QVERIFY(qAbs(cut.seconds - 2) < 0.1);
    // The third chapter is dropped, and the second is kept and sets the flag below.
    QCOMPARE(cut.chapters, 2);
    QVERIFY(cut.chaptersRunPastEnd);
}

// A file with far more tracks than usual must be read in full, with each track's details filled in
// and not just those of the first few.
void tst_MediaReading::hundredSoundTracks() {
    QStringList arguments = lavfi(u"sine=d=1"_s);
    // Maps the same sound again and again, so one short input gives a hundred separate output
    // tracks.
    for (int track = 0; track < 100; ++track)
        arguments << u"-map"_s << u"0:a"_s;
    // Plain PCM needs no real encoding, which keeps a hundred tracks quick to make.
    QVERIFY(make(u"many.mkv"_s, arguments + QStringList{u"-c:a"_s, u"pcm_s16le"_s}));
    const MediaFile many = read(u"many.mkv"_s);
    QCOMPARE(many.streams.size(), 100);
    const QList<Stream> sounds = many.of("Audio");
    QCOMPARE(sounds.size(), 100);
    for (const Stream &sound : sounds)
        QCOMPARE(sound.sampleRate, 44100);
}

// Needs no display, as it starts a QCoreApplication only.
QTEST_GUILESS_MAIN(tst_MediaReading)
#include "tst_MediaReading.moc"
