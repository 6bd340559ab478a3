/*
 * Builds descriptions of media files by hand, has FfmpegTranslator plan a command for each, and
 * compares the options, notices and refusals with fixed texts. Small helpers make single streams,
 * and film, song, hdr, turned and square assemble them into the inputs the tables use. Each _data
 * method fills a table, and Qt Test runs the method of the same name once per row. plan and
 * refusals go through translated, which parses a command line and sets up fake FFmpeg answers
 * before it translates. shownAspect and bitDepth check two calculations on their own, without a
 * command line.
 */
#include "ArgumentRuns.h"
#include "FakeFfmpegAnswers.h"
#include "StrictWarnings.h"
#include "capabilities/FfmpegCapabilities.h"
#include "media/MediaFile.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"
#include "plan/FitInside.h"
#include "plan/PictureDepth.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Makes the type known to Qt's meta-type system, so that a test table can hold a MediaFile in a
// column and QFETCH can take it out again.
Q_DECLARE_METATYPE(MediaFile)

// Which tracks of an input the plan keeps, what it says of the rest, and
// what the picture passes through, without running FFmpeg: the inputs are
// what FFmpeg's libraries read from such files, built here.
class tst_ConverterTracks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each row of a table, not once per table, so whatever it sets up is
    // renewed for the next row.
    void init() { failOnUnexpectedWarnings(); }

    void plan_data();
    void plan();
    void refusals_data();
    void refusals();
    void shownAspect_data();
    void shownAspect();
    void bitDepth_data();
    void bitDepth();
};

namespace {

// The base of the other stream helpers. Fields not set here keep the defaults of MediaStream, so a
// test that depends on a title, a mark or a bit rate has to set it itself.
MediaStream stream(const char *kind, const char *codec, const char *language = "") {
    MediaStream made;
    made.kind = kind;
    made.codec = codec;
    made.language = language;
    return made;
}

// Leaves pixel shape, rotation and colour at their defaults; hdr and turned set what they need
// afterwards.
MediaStream picture(const char *codec, int width, int height, const char *pixelFormat,
                    double framesPerSecond = 25) {
    MediaStream made = stream("Video", codec);
    made.width = width;
    made.height = height;
    made.pixelFormat = pixelFormat;
    made.framesPerSecond = framesPerSecond;
    return made;
}

MediaStream stereoSound(const char *codec, int sampleRate, const char *language = "") {
    MediaStream made = stream("Audio", codec, language);
    made.sampleRate = sampleRate;
    made.channelLayout = "stereo";
    return made;
}

MediaStream attachment(const char *codec, const char *fileName) {
    MediaStream made = stream("Attachment", codec);
    made.fileName = fileName;
    return made;
}

// Chapters and tags are left for the caller. The order of the streams matters: a track's number in
// -map counts the streams of its own kind in this list, so reordering them changes the expected
// arguments.
MediaFile mediaFile(const char *format, double seconds, qint64 kbitPerSecond,
                    const QList<MediaStream> &streams) {
    MediaFile made;
    made.isListed = true;
    made.format = format;
    made.seconds = seconds;
    made.kbitPerSecond = kbitPerSecond;
    made.streams = streams;
    return made;
}

// Two sound tracks, a text and a picture subtitle track, two chapters, a
// title and a font.
MediaFile film() {
    // The first sound stream, hence 0:a:0 in the tables. Its title comes back as handler_name=Main
    // in MP4, and its default mark as +default-forced.
    MediaStream main = stereoSound("aac", 44100, "eng");
    main.title = "Main";
    main.isDefault = true;
    MediaStream german = stereoSound("pcm_s24le", 48000, "ger");
    // The rate of uncompressed stereo: 48000 samples x 24 bits x 2 channels = 2304000 bits per
    // second, or 2304 kbit.
    german.kbitPerSecond = 2304;
    MediaStream pictureSubtitles = stream("Subtitle", "hdmv_pgs_subtitle", "ger");
    // Expected back as -default+forced when the track is copied into Matroska. As the second
    // subtitle stream this is 0:s:1, behind the text track 0:s:0.
    pictureSubtitles.isForced = true;
    MediaFile made = mediaFile("matroska,webm", 3.02, 499,
                               {picture("h264", 320, 180, "yuv420p"), main, german,
                                stream("Subtitle", "subrip", "eng"), pictureSubtitles,
                                attachment("ttf", "font.ttf")});
    made.chapters = 2;
    made.tags = {"title"};
    return made;
}

// A FLAC song with its cover.
MediaFile song() {
    // FFmpeg lists a cover as a video stream. The picture mark tells it from a film's picture, and
    // the rate of -1 stands in place of the helper's default of 25 frames per second.
    MediaStream cover = picture("mjpeg", 64, 64, "yuvj420p", -1);
    cover.isPicture = true;
    cover.colour = {"pc", "bt470bg", "unknown", "unknown"};
    MediaFile made = mediaFile("flac", 2, 139, {stereoSound("flac", 44100), cover});
    made.tags = {"title", "artist"};
    return made;
}

MediaFile hdr() {
    MediaStream video = picture("hevc", 320, 180, "yuv420p10le");
    // The order is range, matrix, primaries, transfer. The tone-mapping rows expect these four
    // back as rin, min, pin and tin of the first zscale step.
    video.colour = {"tv", "bt2020nc", "bt2020", "smpte2084"};
    return mediaFile("matroska,webm", 1, 99, {video, stereoSound("aac", 44100)});
}

// A phone's picture, filmed on its side.
MediaFile turned() {
    MediaStream video = picture("h264", 160, 90, "yuv420p");
    video.kbitPerSecond = 8;
    video.isDefault = true;
    // A quarter turn: stored as 160x90, the picture is shown as 90x160, so its shape is 9:16 and
    // not 16:9.
    video.rotation = -90;
    return mediaFile("mov,mp4,m4a,3gp,3g2,mj2", 1, 99, {video});
}

MediaFile square() {
    // 320x240 is 4:3, the same shape as the 640x480 that the rows using this input ask for. One of
    // them changes the shape with -aspect and so needs the fit after all.
    MediaStream video = picture("mpeg4", 320, 240, "yuv420p");
    video.kbitPerSecond = 422;
    return mediaFile("avi", 1, 99, {video});
}

// Runs one translation from command-line text to result. The options stand between -y and the
// output, as on a real command line. An empty filter list means that the fake FFmpeg does not say
// which filters it has, which is not the same as having none.
FfmpegTranslator::Result translated(const QString &inputName, const QString &options,
                                    const QString &output, const MediaFile &input,
                                    const QStringList &filters = {}) {
    const ContractCommandLine line = ContractCommandLine::parse(
        QStringList{u"-i"_s, inputName, u"-y"_s} + split(options) + QStringList{output});
    FakeFfmpegAnswers ffmpeg;
    // The library encoders that the tables ask for have to be listed here, because the translator
    // replaces some missing encoders by others, and the expected -c:v and -c:a would then no
    // longer match.
    ffmpeg.libraryEncoders = {u"libx264"_s, u"libx265"_s,    u"libvpx-vp9"_s,
                              u"libopus"_s, u"libmp3lame"_s, u"libxvid"_s};
    ffmpeg.filters = filters;
    FfmpegCapabilities capabilities(ffmpeg);
    return FfmpegTranslator::translate(line, capabilities, input);
}

} // namespace

void tst_ConverterTracks::plan_data() {
    QTest::addColumn<MediaFile>("input");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected"); // runs of arguments
    QTest::addColumn<QStringList>("absent");   // arguments that must not appear
    QTest::addColumn<QString>("notice");       // the last notice, whole; empty: none

    // Naming the tracks also changes how they are mapped. Rows with -audio or -subtitles expect
    // exact maps such as 0:a:0, while rows without them get the built-in profile's optional maps
    // such as 0:a:0?, which FFmpeg skips when the input has no such track.
    const QString all = u"-audio all -subtitles all "_s;
    // The notice lists losses in a fixed order: sound, subtitles, attached files, chapters. Each
    // has its own reason, either the profile's choice or a limit of the format.
    QTest::addRow("built-in profile keeps one sound track and says what it leaves")
        << film() << u"-vcodec mpeg4 -vtag xvid"_s << u"o.avi"_s
        << QStringList{u"-map 0:V:0? -map 0:a:0? -c:v mpeg4"_s}
        << QStringList{u"0:s:0"_s, u"-disposition:a:0"_s}
        << u"Left out: the German sound track (this profile keeps one), 2 subtitle tracks (AVI "
           u"cannot hold subtitles), 1 attached file (AVI cannot hold attached files), 2 "
           u"chapters (AVI cannot hold chapters)"_s;
    // QuickTime can hold subtitles, so here the reason given is the profile and no longer the
    // format. The chapters are not reported as lost.
    QTest::addRow("built-in profile into a format that holds subtitles")
        << film() << u"-acodec aac"_s << u"o.mov"_s << QStringList{u"-map 0:V:0? -map 0:a:0?"_s}
        << QStringList{u"-c:s:0"_s}
        << u"Left out: the German sound track (this profile keeps one), 2 subtitle tracks (this "
           u"profile keeps none), 1 attached file (QuickTime cannot hold attached files)"_s;
    // The marks are written for each kept track, even where both are off, as -default-forced. The
    // SubRip track becomes mov_text, while the PGS track consists of pictures and is dropped.
    QTest::addRow("MP4 keeps every sound and text subtitle track, with names and marks")
        << film() << all + u"-vcodec libx264 -acodec aac"_s << u"o.mp4"_s
        << QStringList{u"-map 0:V:0 -map 0:a:0 -map 0:a:1 -map 0:s:0 -c:v libx264"_s,
                       u"-disposition:a:0 +default-forced -metadata:s:a:0 handler_name=Main "
                       u"-disposition:a:1 -default-forced -c:s:0 mov_text -disposition:s:0 "
                       u"-default-forced"_s}
        << QStringList{u"0:s:1"_s, u"0:t:0"_s}
        << u"Left out: 1 subtitle track (MP4 cannot hold picture subtitles), 1 attached file (MP4 "
           u"cannot hold attached files)"_s;
    QTest::addRow("WebM writes text subtitles as WebVTT")
        << film() << all + u"-vcodec libvpx-vp9 -acodec libopus"_s << u"o.webm"_s
        << QStringList{u"-map 0:a:1 -map 0:s:0"_s, u"-c:s:0 webvtt"_s}
        << QStringList{u"handler_name=Main"_s}
        << u"Left out: 1 subtitle track (WebM cannot hold picture subtitles), 1 attached file "
           u"(WebM cannot hold attached files)"_s;
    // Nothing is lost, so no notice may begin with "Left out". The absent -vf guards the copy:
    // FFmpeg cannot filter a stream it does not decode.
    QTest::addRow("remux into Matroska copies everything")
        << film() << all + u"-vcodec copy -acodec copy"_s << u"o.mkv"_s
        << QStringList{u"-map 0:V:0 -map 0:a:0 -map 0:a:1 -map 0:s:0 -map 0:s:1 -map 0:t:0"_s,
                       u"-c:s:0 copy"_s, u"-c:s:1 copy -disposition:s:1 -default+forced"_s}
        << QStringList{u"-vf"_s} << QString();
    // The same PCM track is kept in the MP4 row above because it is encoded to AAC there. Copied,
    // it would stay PCM, which the plan does not put into MP4.
    QTest::addRow("copied sound the format cannot hold")
        << film() << all + u"-vcodec copy -acodec copy"_s << u"o.mp4"_s
        << QStringList{u"-map 0:V:0 -map 0:a:0 -map 0:s:0"_s} << QStringList{u"0:a:1"_s}
        << u"Left out: the German sound track (MP4 cannot hold pcm_s24le sound), 1 subtitle "
           u"track (MP4 cannot hold picture subtitles), 1 attached file (MP4 cannot hold "
           u"attached files)"_s;
    // The track is tagged ger and the option says deu. Both are ISO 639 codes for German, so a
    // plain comparison of the codes would find no track.
    QTest::addRow("sound by language, ger and deu alike")
        << film() << u"-audio deu -subtitles none -vcodec libx264 -acodec aac"_s << u"o.mkv"_s
        << QStringList{u"-map 0:V:0 -map 0:a:1 -map 0:t:0"_s} << QStringList{u"0:a:0"_s, u"0:s:0"_s}
        << u"Left out: the English sound track \"Main\" (only German was chosen), 2 subtitle "
           u"tracks (no subtitles were chosen)"_s;
    // No track is French, yet the choice is accepted and the notice still names both languages
    // asked for.
    QTest::addRow("first sound only, subtitles by language")
        << film() << u"-audio first -subtitles eng,fra -vcodec libx264"_s << u"o.mkv"_s
        << QStringList{u"-map 0:a:0 -map 0:s:0 -map 0:t:0"_s} << QStringList{u"0:a:1"_s, u"0:s:1"_s}
        << u"Left out: the German sound track (only the first was chosen), 1 subtitle track "
           u"(only English and French were chosen)"_s;
    // The cover is mapped with a small v. In FFmpeg a capital V leaves out attached pictures, so
    // 0:V:0 would not find it. It is copied, not encoded again.
    QTest::addRow("a sound file keeps one sound track and its cover")
        << song() << all + u"-acodec libmp3lame"_s << u"o.mp3"_s
        << QStringList{u"-map 0:a:0 -map 0:v:0 -c:a libmp3lame"_s, u"-c:v:0 copy"_s}
        << QStringList{u"-vn"_s} << QString();
    QTest::addRow("FFmpeg writes no cover into Opus")
        << song() << all + u"-acodec libopus"_s << u"o.opus"_s << QStringList{u"-map 0:a:0"_s}
        << QStringList{u"0:v:0"_s}
        << u"Left out: the cover picture (FFmpeg cannot put a cover picture into Opus)"_s;
    QTest::addRow("built-in sound profile keeps no cover")
        << song() << u"-acodec mp3"_s << u"o.mp3"_s << QStringList{u"-map 0:a:0? -vn"_s}
        << QStringList{u"0:v:0"_s} << u"Left out: the cover picture (this profile keeps none)"_s;
    // 320x180 is 16:9 and the target is 4:3. With dar = 16/9 the width is min(640, 853.3) = 640
    // and the height min(480, 360) = 360, so pad adds 60 black lines above and below. Halving,
    // cutting and doubling keeps both sides even.
    QTest::addRow("a fixed size of another shape is fitted and padded")
        << film() << u"-vcodec mpeg4 -s 640x480"_s << u"o.avi"_s
        << QStringList{u"-s 640x480 -vf scale=w='trunc(min(640,480*dar)/2)*2':h='trunc(min(480,"
                       u"640/dar)/2)*2',setsar=1,pad=640:480:(ow-iw)/2:(oh-ih)/2:black"_s}
        << QStringList()
        << u"Left out: the German sound track (this profile keeps one), 2 "
           u"subtitle tracks (AVI cannot hold subtitles), 1 attached file (AVI "
           u"cannot hold attached files), 2 chapters (AVI cannot hold chapters)"_s;
    // Shown at 16:9, 640x480 has wide pixels, so the limits change to 640 x 9/16 = 360 and 480 x
    // 16/9 = 853.33. With dar = 4/3 the width is min(640, 480) = 480 and the height min(480, 640)
    // = 480. Stretched on showing, 480 columns look 640 wide, which is 4:3 again, with 80 black
    // columns on each side.
    QTest::addRow("the fit follows the shape asked for")
        << square() << u"-vcodec mpeg4 -s 640x480 -aspect 16:9"_s << u"o.avi"_s
        << QStringList{u"-vf scale=w='trunc(min(640,360*dar)/2)*2':h='trunc(min(480,"
                       u"853.333333333/dar)/2)*2',setsar=1,pad=640:480:(ow-iw)/2:(oh-ih)/2:black"_s}
        << QStringList() << QString();
    // 320/240 equals 640/480, so there is no border to add and -s alone is enough.
    QTest::addRow("a picture of the size's shape is only scaled")
        << square() << u"-vcodec mpeg4 -s 640x480"_s << u"o.avi"_s << QStringList{u"-s 640x480"_s}
        << QStringList{u"-vf"_s} << QString();
    // FFmpeg turns the picture before the filters see it, so dar is 9/16. The width is min(320,
    // 135), cut to the even 134, and the height min(240, 568.9) = 240; 93 black columns go on each
    // side.
    QTest::addRow("a turned picture is fitted upright")
        << turned() << u"-vcodec mpeg4 -s 320x240"_s << u"o.avi"_s
        << QStringList{u"-vf scale=w='trunc(min(320,240*dar)/2)*2':h='trunc(min(240,320/dar)/2)"
                       u"*2',setsar=1,pad=320:240:(ow-iw)/2:(oh-ih)/2:black"_s}
        << QStringList() << QString();
    // A copy leaves the pixels as they are, so the turn exists only as a mark. When that cannot be
    // kept the picture visibly changes, and the user has to be told.
    QTest::addRow("a copied turned picture loses its mark in Matroska")
        << turned() << all + u"-vcodec copy"_s << u"o.mkv"_s << QStringList{u"-map 0:V:0"_s}
        << QStringList()
        << u"Left out: the mark that the picture is shown turned by 90\u00b0 (Matroska cannot hold "
           u"it; the copied picture shows as it was filmed)"_s;
    // Ten-bit PQ colour would look dull if it were merely cut to 8 bits. The chain goes to linear
    // light in floating point, since tonemap works on that, changes the primaries, compresses the
    // highlights and then returns to bt709. The even-size step comes last.
    QTest::addRow("HDR to 8-bit H.264 is tone-mapped")
        << hdr() << all + u"-vcodec libx264"_s << u"o.mp4"_s
        << QStringList{u"-pix_fmt yuv420p -vf zscale=tin=smpte2084:pin=bt2020:min=bt2020nc:rin=tv:"
                       u"t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:"
                       u"desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p,scale=trunc(iw/2)*2:"
                       u"trunc(ih/2)*2"_s}
        << QStringList() << QString();
    // The encoder can take ten bits, so the colours pass as they are and no zscale step may come
    // in front of the scaling.
    QTest::addRow("HDR in H.265 keeps ten bits")
        << hdr() << all + u"-vcodec libx265"_s << u"o.mp4"_s
        << QStringList{u"-pix_fmt yuv420p10le -vf scale=trunc(iw/2)*2:trunc(ih/2)*2"_s}
        << QStringList() << QString();
    // 320x180 is the input's own size, so tone mapping stands alone, with neither fit nor padding
    // behind it.
    QTest::addRow("HDR into a built-in profile's 8-bit MPEG-4")
        << hdr() << u"-vcodec mpeg4 -s 320x180"_s << u"o.avi"_s
        << QStringList{u"-vf zscale=tin=smpte2084:pin=bt2020:min=bt2020nc:rin=tv:t=linear:"
                       u"npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,"
                       u"zscale=t=bt709:m=bt709:r=tv,format=yuv420p"_s}
        << QStringList() << QString();
    // The English track is taken out of the maps, which leaves 0:s:1 as the first subtitle of the
    // output. Codec options count output tracks, hence -c:s:0 for it. The drawn track is not
    // reported as left out.
    QTest::addRow("subtitles drawn into the picture stay out of the tracks")
        << film() << all + u"-burnsubtitles eng -vcodec libx264"_s << u"o.mkv"_s
        << QStringList{u"-map 0:a:1 -map 0:s:1 -map 0:t:0"_s, u"-c:s:0 copy"_s}
        << QStringList{u"0:s:0"_s} << QString();
    // The German subtitles are PGS pictures. The plan is not refused but goes on without drawing,
    // so no -vf appears.
    QTest::addRow("a picture subtitle track cannot be drawn")
        << film() << u"-burnsubtitles ger -vcodec mpeg4"_s << u"o.avi"_s << QStringList()
        << QStringList{u"-vf"_s}
        << u"Left out: the German sound track (this profile keeps one), 2 subtitle tracks (AVI "
           u"cannot hold subtitles), 1 attached file (AVI cannot hold attached files), 2 "
           u"chapters (AVI cannot hold chapters)"_s;
}

// A plan that is refused fails at once and shows the reason. The joined options are used for
// failure messages and for the search for absent text.
void tst_ConverterTracks::plan() {
    QFETCH(MediaFile, input);
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QFETCH(QString, notice);

    const FfmpegTranslator::Result result = translated(u"in.mkv"_s, options, output, input);
    QVERIFY2(result.refusal.isEmpty(), qPrintable(result.refusal));
    const QString shown = result.options.join(u' ');
    for (const QString &run : expected)
        QVERIFY2(containsRun(result.options, split(run)), qPrintable(shown));
    // The search in the joined text also finds a piece of a longer argument: 0:a:0 is caught
    // inside 0:a:0? too.
    for (const QString &argument : absent)
        QVERIFY2(!result.options.contains(argument) && !shown.contains(argument),
                 qPrintable(shown));
    // The losses are expected as the last notice. Other notices may stand before it and are not
    // compared; an empty expectation rules out only a last notice that begins with "Left out". The
    // check for an empty list is needed because constLast requires an element.
    const QString last = result.notices.isEmpty() ? QString() : result.notices.constLast();
    if (notice.isEmpty())
        QVERIFY2(!last.startsWith(u"Left out"_s), qPrintable(last));
    else
        QCOMPARE(last, notice);
}

// Rows that leave the filters empty have to be refused for another reason, since an FFmpeg that
// did not say what it has is not taken to lack a filter: the HDR rows of plan_data pass that way.
void tst_ConverterTracks::refusals_data() {
    QTest::addColumn<MediaFile>("input");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("filters"); // what this FFmpeg has; empty: it did not say
    QTest::addColumn<QString>("refusal");

    QTest::addRow("no such choice of sound")
        << film() << u"-audio english"_s << u"o.mkv"_s << QStringList()
        << u"-audio takes all, first, or language codes"_s;
    // The word first is a valid choice for sound but not for subtitles, where none is allowed
    // instead.
    QTest::addRow("no such choice of subtitles")
        << film() << u"-subtitles first"_s << u"o.mkv"_s << QStringList()
        << u"-subtitles takes all, none, or language codes"_s;
    // The track can be chosen by number as well as by language. The copy is what makes the plan
    // fail.
    QTest::addRow("drawing into a copied picture")
        << film() << u"-burnsubtitles 1 -vcodec copy"_s << u"o.mkv"_s << QStringList()
        << u"Subtitles can only be drawn into a picture that is encoded"_s;
    QTest::addRow("drawing into a sound file")
        << film() << u"-burnsubtitles eng"_s << u"o.mp3"_s << QStringList()
        << u"MP3 files hold no picture to draw subtitles into"_s;
    QTest::addRow("drawing without the subtitles filter")
        << film() << u"-burnsubtitles 1 -vcodec mpeg4"_s << u"o.avi"_s
        << QStringList{u"scale"_s, u"zscale"_s} << u"This FFmpeg lacks the subtitles filter"_s;
    // tonemap alone is not enough, because zscale has to supply the linear light it works on.
    QTest::addRow("HDR to 8 bits without zscale")
        << hdr() << u"-vcodec libx264"_s << u"o.mp4"_s << QStringList{u"scale"_s, u"tonemap"_s}
        << u"The picture is HDR, and this FFmpeg lacks the zscale filter"_s;
}

// Compares the beginning only, so a refusal may go on with further advice.
void tst_ConverterTracks::refusals() {
    QFETCH(MediaFile, input);
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QStringList, filters);
    QFETCH(QString, refusal);

    const FfmpegTranslator::Result result =
        translated(u"in.mkv"_s, options, output, input, filters);
    QVERIFY2(result.refusal.startsWith(refusal), qPrintable(result.refusal));
}

void tst_ConverterTracks::shownAspect_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("sampleAspect");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("shown");
    QTest::addRow("square pixels") << 1920 << 1080 << 1.0 << 0.0 << 16.0 / 9;
    // 720/480 is 1.5, and 1.5 x 32/27 = 16/9: the stored size alone would give the wrong shape.
    QTest::addRow("wide DVD pixels") << 720 << 480 << 32.0 / 27 << 0.0 << 16.0 / 9;
    // A quarter turn swaps the sides, 1080/1920 = 9/16, whichever way it goes; 270 degrees gives
    // the same, and 180 leaves the shape alone.
    QTest::addRow("turned a quarter") << 1920 << 1080 << 1.0 << -90.0 << 9.0 / 16;
    QTest::addRow("turned three quarters") << 1920 << 1080 << 1.0 << 270.0 << 9.0 / 16;
    QTest::addRow("upside down") << 1920 << 1080 << 1.0 << 180.0 << 16.0 / 9;
    // Without a size the result is 0, which callers can tell from a real shape, and nothing is
    // divided by the height of 0.
    QTest::addRow("size not known") << 0 << 0 << 1.0 << 0.0 << 0.0;
}

void tst_ConverterTracks::shownAspect() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, sampleAspect);
    QFETCH(double, rotation);
    QFETCH(double, shown);
    MediaStream picture;
    picture.width = width;
    picture.height = height;
    picture.sampleAspect = sampleAspect;
    picture.rotation = rotation;
    // Compared with a tolerance, since fractions such as 32/27 have no exact binary form.
    QVERIFY(qAbs(FitInside::shownAspect(picture) - shown) < 1e-9);
}

void tst_ConverterTracks::bitDepth_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("bits");
    QTest::addRow("8-bit 4:2:0") << QByteArray("yuv420p") << 8;
    // The digits 422 and 420 describe how colour is sampled and must not be read as a depth.
    QTest::addRow("full-range JPEG") << QByteArray("yuvj422p") << 8;
    QTest::addRow("10-bit 4:2:0") << QByteArray("yuv420p10le") << 10;
    QTest::addRow("12-bit 4:4:4") << QByteArray("yuv444p12be") << 12;
    // Here the depth is part of the name itself, with a leading zero, and not a suffix after p as
    // in yuv420p10le.
    QTest::addRow("P010") << QByteArray("p010le") << 10;
    QTest::addRow("10-bit RGB") << QByteArray("gbrp10le") << 10;
    // The number counts the bits of a whole pixel: 48 over three channels is 16 each, and 24 in
    // the next row is 8 each.
    QTest::addRow("48-bit RGB") << QByteArray("rgb48le") << 16;
    QTest::addRow("24-bit RGB") << QByteArray("rgb24") << 8;
    QTest::addRow("unknown") << QByteArray() << 8;
}

void tst_ConverterTracks::bitDepth() {
    QFETCH(QByteArray, format);
    QFETCH(int, bits);
    QCOMPARE(PictureDepth::bitsOf(format), bits);
}

// Supplies a main function with a QCoreApplication, so the tests run without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ConverterTracks)
#include "tst_ConverterTracks.moc"
