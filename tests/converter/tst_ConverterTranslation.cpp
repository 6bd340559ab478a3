/*
 * Checks the way from an old-style FFmpeg command line to the arguments a current FFmpeg takes.
 * The parse tests cover which lines ContractCommandLine accepts and how it words its errors; two
 * more cover how EncoderCatalogue reads FFmpeg's encoder list and when it asks for it. The
 * translation table then feeds parsed lines to FfmpegTranslator, with a chosen set of library
 * encoders standing for the installed FFmpeg. The last two tests look at the finished argument
 * list: where the file names go, and one example compared whole.
 */
#include "ArgumentRuns.h"
#include "FakeFfmpegAnswers.h"
#include "StrictWarnings.h"
#include "capabilities/EncoderCatalogue.h"
#include "capabilities/FfmpegCapabilities.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The command-line reading and the translation for current FFmpeg, without
// running FFmpeg: its answers come from fixed texts.
class tst_ConverterTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row as well as before each plain test, so no row depends on what an earlier
    // one set up.
    void init() { failOnUnexpectedWarnings(); }

    void parseAccepts_data();
    void parseAccepts();
    void parseRefuses_data();
    void parseRefuses();
    void repeatedOptionKeepsLastValue();

    void listingGivesEncoderNames();
    void catalogueAsksOnlyForLibraryEncodersAndOnlyOnce();

    void translation_data();
    void translation();
    void outputIsTheWritePathAndInputFollowsDashI();
    void workedExampleNeedsNoEncoderList();
};

// Each row gives a complete line and the two names to be found in it. Options may stand before or
// after -i, but the output is the last argument.
void tst_ConverterTranslation::parseAccepts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::addRow("contract order")
        << split(u"-i in.avi -y -b 1500k -sameq -ac 2 out.wmv"_s) << u"in.avi"_s << u"out.wmv"_s;
    QTest::addRow("input last among options")
        << split(u"-y -ab 64k -i in.avi out.mp3"_s) << u"in.avi"_s << u"out.mp3"_s;
    QTest::addRow("only files") << split(u"-i in.avi out.avi"_s) << u"in.avi"_s << u"out.avi"_s;
    // What follows -i is the input and what stands last is the output, even if it looks like an
    // option. Testing for a dash first would refuse such files.
    QTest::addRow("output title begins with a dash")
        << split(u"-i -in.avi -y -out.avi"_s) << u"-in.avi"_s << u"-out.avi"_s;
    // Values such as c and t name no real codec or tag: reading the line does not judge them. The
    // flags -y, -deinterlace and -sameq take no value, and reading one for them would swallow the
    // next option.
    QTest::addRow("every option")
        << split(
               u"-i a -y -b 1 -r 2 -s 3x4 -vcodec c -vtag t -aspect 4:3 -bt 5 -f avi -target vcd "
               "-bufsize 6 -g 7 -qscale 8 -maxrate 9 -deinterlace -sameq -acodec d -atag e -ab 10 "
               "-ar 11 -ac 12 b"_s)
        << u"a"_s << u"b"_s;
}

// Checks validity first, so that a refused line fails with its own error text and not with a
// puzzling difference in names.
void tst_ConverterTranslation::parseAccepts() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(QString, output);

    const ContractCommandLine line = ContractCommandLine::parse(arguments);
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    QCOMPARE(line.input(), input);
    QCOMPARE(line.output(), output);
    // The adapter takes the raw bytes of both names from these places.
    QCOMPARE(arguments.at(line.inputIndex()), input);
    // The output's place has to be the end of the list. An index into a list with some arguments
    // taken out would point at the wrong name.
    QCOMPARE(line.outputIndex(), arguments.size() - 1);
}

void tst_ConverterTranslation::parseRefuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // The translator writes -vf itself, but a caller may not pass it in: the accepted options are
    // a fixed set.
    QTest::addRow("unknown option")
        << split(u"-i in.avi -vf yadif out.avi"_s) << u"Unknown option -vf"_s;
    // The last argument is kept for the output, so -b has nothing left to take. Otherwise out.avi
    // would become the bit rate and the complaint would be about the output.
    QTest::addRow("missing value")
        << split(u"-i in.avi -y -b out.avi"_s) << u"Option -b needs a value"_s;
    // Written out as a list so that the empty value certainly stands as an argument of its own. It
    // counts as missing, not as a value.
    QTest::addRow("empty value") << QStringList{u"-i"_s, u"in.avi"_s, u"-vcodec"_s, u""_s,
                                                u"out.avi"_s}
                                 << u"Option -vcodec needs a value"_s;
    QTest::addRow("missing input") << split(u"-y -b 100k out.avi"_s) << u"No input file given"_s;
    // A known option in last place is not taken for an output file, although a name such as
    // -out.avi is.
    QTest::addRow("missing output") << split(u"-i in.avi -y"_s) << u"No output file given"_s;
    // The input's name is taken for the output; what is missing is the output.
    QTest::addRow("only an input") << split(u"-i in.avi"_s) << u"No output file given"_s;
    // With both files missing, the input is the one complained about.
    QTest::addRow("nothing") << QStringList() << u"No input file given"_s;
    // -s takes 320x240 alone. The next word is neither an option nor the last argument, so it has
    // no place; the message quotes it to show where the line fell apart.
    QTest::addRow("stray word from a value with blanks")
        << split(u"-i in.avi -s 320x240 big out.avi"_s) << u"Unexpected argument \"big\""_s;
    QTest::addRow("two inputs") << split(u"-i a.avi -i b.avi out.avi"_s)
                                << u"Only one input file"_s;
}

// The text is compared from its start, so more may follow, but the error has to fit on one line.
void tst_ConverterTranslation::parseRefuses() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const ContractCommandLine line = ContractCommandLine::parse(arguments);
    QVERIFY(!line.isValid());
    QVERIFY2(line.error().startsWith(message), qPrintable(line.error()));
    QVERIFY(!line.error().contains(u'\n'));
}

// The later -ar 22050 replaces 8000, as FFmpeg itself does with a repeated option. has must be
// false for an option that was not given.
void tst_ConverterTranslation::repeatedOptionKeepsLastValue() {
    const ContractCommandLine line =
        ContractCommandLine::parse(split(u"-i a -ar 8000 -ar 22050 b"_s));
    QCOMPARE(line.value(u"ar"_s), u"22050"_s);
    QVERIFY(!line.has(u"sameq"_s));
}

// The legend above the dashes has the same shape as an entry, flags and then a word. Without
// skipping it the parser would return "=" as an encoder name. The name is the second column, and
// the description behind it, with or without a codec in brackets, is ignored.
void tst_ConverterTranslation::listingGivesEncoderNames() {
    const QString listing = u"Encoders:\n"
                            " V..... = Video\n"
                            " .....D = Supports direct rendering method 1\n"
                            " ------\n"
                            " V....D libx264              libx264 H.264 (codec h264)\n"
                            " A....D libmp3lame           libmp3lame MP3 (codec mp3)\n"
                            " V.S... mpeg4                MPEG-4 part 2\n"_s;
    const QSet<QString> names = EncoderCatalogue::parseListing(listing);
    QCOMPARE(names, (QSet<QString>{u"libx264"_s, u"libmp3lame"_s, u"mpeg4"_s}));
}

// Asking FFmpeg means starting a program, so the question is put off until an answer needs it and
// the list is kept. The counter in the callback makes each call visible.
void tst_ConverterTranslation::catalogueAsksOnlyForLibraryEncodersAndOnlyOnce() {
    int asked = 0;
    EncoderCatalogue catalogue([&asked] {
        ++asked;
        return FakeFfmpegAnswers::encoderListing({u"libx264"_s});
    });
    // wmv2 is one of FFmpeg's own encoders and is answered without the list, so the counter still
    // has to be 0.
    QVERIFY(catalogue.has(u"wmv2"_s));
    QCOMPARE(asked, 0);
    QVERIFY(catalogue.has(u"libx264"_s));
    // A name that is not in the list is answered from the list already fetched. A miss must not
    // lead to a second question.
    QVERIFY(!catalogue.has(u"libopencore_amrnb"_s));
    QCOMPARE(asked, 1);
}

// A row holds the options, the output name, the encoders this FFmpeg has, and what must and must
// not come out. Several rows differ only in the encoders, to show the normal choice beside its
// replacement.
void tst_ConverterTranslation::translation_data() {
    QTest::addColumn<QString>("options"); // between the input and the output
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("available"); // library encoders this FFmpeg has
    QTest::addColumn<QStringList>("expected");  // runs of arguments, separated by "|"
    QTest::addColumn<QStringList>("absent");    // arguments that must not appear
    QTest::addColumn<QString>("notice");        // start of the one notice, or empty

    // The two extremes for the older codecs: the library encoders they may need, or none at all.
    // Both pass on encoders built into FFmpeg, such as mpeg4 and mp2.
    const QStringList all = {u"libxvid"_s, u"libmp3lame"_s, u"libx264"_s, u"libopencore_amrnb"_s};
    const QStringList none;

    // Video and sound options now name their stream, so -b becomes -b:v and -ab becomes -b:a. A
    // value with a unit stays as it is, while the bare -bt 60 and -bufsize 128 become 60k and
    // 128k.
    QTest::addRow("renamed options")
        << u"-b 1500k -r 29.97 -s 320x240 -aspect 4:3 -bt 60 -g 250 -maxrate 1500k -bufsize 128 -ab 128k -ar 48000 -ac 2 -atag 0x55"_s
        << u"o.avi"_s << all
        << QStringList{u"-b:v 1500k"_s, u"-r 29.97"_s,  u"-s 320x240"_s,     u"-aspect 4:3"_s,
                       u"-bt 60k"_s,    u"-g 250"_s,    u"-maxrate 1500k"_s, u"-bufsize 128k"_s,
                       u"-b:a 128k"_s,  u"-ar 48000"_s, u"-ac 2"_s,          u"-tag:a 0x55"_s}
        << QStringList{u"-b"_s, u"-ab"_s} << QString();
    // Old command lines gave rates in thousands and current FFmpeg reads plain bits. So 360
    // becomes 360k and 2.5 becomes 2.5k, but 1500000 is 1000 or more and is left alone.
    QTest::addRow("bare rates below 1000 are in thousands")
        << u"-b 360 -ab 128 -maxrate 1500000 -bt 2.5"_s << u"o.avi"_s << all
        << QStringList{u"-b:v 360k"_s, u"-bt 2.5k"_s, u"-maxrate 1500000"_s, u"-b:a 128k"_s}
        << QStringList{u"-b:v 360"_s} << QString();
    // -sameq no longer exists in FFmpeg, so it turns into a fixed quantiser of 2. The bit rate is
    // still passed on beside it.
    QTest::addRow("same quality, quantiser encoder")
        << u"-vcodec mpeg4 -b 360k -sameq"_s << u"o.avi"_s << all
        << QStringList{u"-c:v mpeg4"_s, u"-q:v 2"_s, u"-b:v 360k"_s} << QStringList{u"-sameq"_s}
        << QString();
    // x264 is steered by -crf, so the same wish gives 18 there and no -q:v.
    QTest::addRow("same quality, x264")
        << u"-vcodec h264 -sameq"_s << u"o.avi"_s << all
        << QStringList{u"-c:v libx264"_s, u"-crf 18"_s} << QStringList{u"-q:v"_s} << QString();
    // No codec is named, so the scale depends on what FFmpeg picks for the container: x264 if it
    // is there, and mpeg4 with -q:v 2 in the next row, where it is not.
    QTest::addRow("same quality, container default x264")
        << u"-sameq"_s << u"o.mov"_s << all << QStringList{u"-crf 18"_s} << QStringList{u"-q:v"_s}
        << QString();
    QTest::addRow("same quality, container default mpeg4")
        << u"-sameq"_s << u"o.mov"_s << none << QStringList{u"-q:v 2"_s} << QStringList{u"-crf"_s}
        << QString();
    // A number the user gave outranks the 2 that -sameq would set. The 2 must not appear as an
    // argument anywhere.
    QTest::addRow("explicit quantiser wins over same quality")
        << u"-qscale 5 -sameq"_s << u"o.avi"_s << all << QStringList{u"-q:v 5"_s}
        << QStringList{u"2"_s} << QString();
    // Encoders for the newer profiles, where -qscale is carried over as each encoder's own quality
    // setting.
    const QStringList modern = {u"libx264"_s,    u"libx265"_s, u"libsvtav1"_s, u"libvpx-vp9"_s,
                                u"libaom-av1"_s, u"libopus"_s, u"libvorbis"_s, u"libmp3lame"_s};
    // H.264 in 4:2:0 needs even sides, so the scale step cuts a width of 321 to 320 and leaves
    // even sizes alone. faststart moves the MP4 index to the front, so playing can begin before
    // the whole file has arrived.
    QTest::addRow("constant quality, x264")
        << u"-vcodec libx264 -qscale 21"_s << u"o.mp4"_s << modern
        << QStringList{u"-c:v libx264"_s, u"-crf 21 -pix_fmt yuv420p"_s,
                       u"-vf scale=trunc(iw/2)*2:trunc(ih/2)*2"_s, u"-movflags +faststart"_s}
        << QStringList{u"-q:v"_s, u"-b:v"_s} << QString();
    QTest::addRow("constant quality, SVT-AV1")
        << u"-vcodec libsvtav1 -qscale 35"_s << u"o.webm"_s << modern
        << QStringList{u"-crf 35 -pix_fmt yuv420p"_s} << QStringList{u"-q:v"_s, u"-movflags"_s}
        << QString();
    // For libvpx-vp9 a -crf without -b:v 0 is only a limit beside a target bit rate; the zero
    // makes it true constant quality. The libaom row needs the same.
    QTest::addRow("constant quality, VP9 needs no rate cap")
        << u"-vcodec libvpx-vp9 -qscale 32"_s << u"o.webm"_s << modern
        << QStringList{u"-crf 32 -b:v 0"_s} << QStringList{u"-q:v"_s} << QString();
    QTest::addRow("constant quality, libaom")
        << u"-vcodec libaom-av1 -qscale 30"_s << u"o.mkv"_s << modern
        << QStringList{u"-crf 30 -b:v 0"_s} << QStringList{u"-q:v"_s} << QString();
    // Apple's players want the tag hvc1 for H.265 in MP4. Matroska does not use it, so the next
    // row must not have it.
    QTest::addRow("H.265 in MP4 tagged for Apple")
        << u"-vcodec libx265 -qscale 24"_s << u"o.mp4"_s << modern
        << QStringList{u"-c:v libx265 -tag:v hvc1"_s, u"-crf 24"_s} << QStringList() << QString();
    QTest::addRow("H.265 in MKV untagged")
        << u"-vcodec libx265"_s << u"o.mkv"_s << modern << QStringList{u"-c:v libx265"_s}
        << QStringList{u"hvc1"_s} << QString();
    // The question marks make the maps optional, so an input without sound or without a picture
    // still converts. Filters and a pixel format would make FFmpeg refuse the copy.
    QTest::addRow("stream copy: no filters, no picture format")
        << u"-vcodec copy -acodec copy"_s << u"o.mkv"_s << modern
        << QStringList{u"-map 0:V:0? -map 0:a:0?"_s, u"-c:v copy"_s, u"-c:a copy"_s}
        << QStringList{u"-vf"_s, u"-pix_fmt"_s, u"-af"_s} << QString();
    // In a sound file the one -qscale is meant for the sound, so it becomes -q:a. The picture is
    // neither mapped nor given a quality.
    QTest::addRow("audio file quality")
        << u"-acodec libmp3lame -qscale 2 -ac 2"_s << u"o.mp3"_s << modern
        << QStringList{u"-map 0:a:0? -vn"_s, u"-c:a libmp3lame"_s, u"-q:a 2"_s}
        << QStringList{u"-q:v"_s, u"0:V:0?"_s} << QString();
    // M4A uses the MP4 structure but is treated as a sound file, so it gets both -vn and the index
    // in front.
    QTest::addRow("M4A is an audio file with its index in front")
        << u"-acodec aac"_s << u"o.m4a"_s << modern
        << QStringList{u"-vn"_s, u"-movflags +faststart"_s} << QStringList() << QString();
    // libopus refuses 5.1 with side speakers, a common layout in films. aformat lists the layouts
    // it may have, and FFmpeg converts others to one of them.
    QTest::addRow("Opus takes 5.1 only in its own layout")
        << u"-acodec libopus"_s << u"o.opus"_s << modern
        << QStringList{u"-vn"_s,
                       u"-c:a libopus -af aformat=channel_layouts=7.1|6.1|5.1|5.0|quad|3.0|stereo|mono"_s}
        << QStringList() << QString();
    // deint=interlaced touches just the frames marked as interlaced, so progressive ones stay
    // sharp.
    QTest::addRow("deinterlace") << u"-deinterlace"_s << u"o.avi"_s << all
                                 << QStringList{u"-vf yadif=deint=interlaced"_s}
                                 << QStringList{u"-deinterlace"_s} << QString();
    // The tag is the same with either encoder, so players see XVID even where mpeg4 has to stand
    // in, as in the next row. A tag given with -vtag takes its place.
    QTest::addRow("xvid with libxvid")
        << u"-vcodec xvid"_s << u"o.avi"_s << all << QStringList{u"-c:v libxvid -tag:v XVID"_s}
        << QStringList() << QString();
    QTest::addRow("xvid without libxvid")
        << u"-vcodec xvid"_s << u"o.avi"_s << none << QStringList{u"-c:v mpeg4 -tag:v XVID"_s}
        << QStringList() << u"This FFmpeg has no libxvid encoder"_s;
    QTest::addRow("own tag kept") << u"-vcodec mpeg4 -vtag divx"_s << u"o.avi"_s << all
                                  << QStringList{u"-c:v mpeg4 -tag:v divx"_s}
                                  << QStringList{u"XVID"_s} << QString();
    QTest::addRow("mp3 to lame") << u"-acodec mp3"_s << u"o.mp3"_s << all
                                 << QStringList{u"-vn"_s, u"-c:a libmp3lame"_s} << QStringList()
                                 << QString();
    // The replacement is mp2, an encoder FFmpeg has built in and AVI can hold. The user asked for
    // something else, so a notice is due.
    QTest::addRow("mp3 without any mp3 encoder in AVI")
        << u"-acodec mp3"_s << u"o.avi"_s << none << QStringList{u"-c:a mp2"_s} << QStringList()
        << u"This FFmpeg has no libmp3lame encoder"_s;
    QTest::addRow("amr_nb with opencore")
        << u"-acodec amr_nb"_s << u"o.3gp"_s << all << QStringList{u"-c:a libopencore_amrnb"_s}
        << QStringList() << QString();
    QTest::addRow("amr_nb without opencore")
        << u"-acodec amr_nb"_s << u"o.3gp"_s << none << QStringList{u"-c:a aac"_s} << QStringList()
        << u"This FFmpeg has no libopencore_amrnb encoder"_s;
    // The encoder exists but the container does not take its result, so the notice names the
    // format as the reason, not FFmpeg.
    QTest::addRow("aac in MPEG program stream")
        << u"-vcodec mpeg4 -acodec aac"_s << u"o.mpg"_s << all
        << QStringList{u"-c:v mpeg4"_s, u"-c:a mp2"_s} << QStringList()
        << u"MPEG program stream cannot hold aac audio"_s;
    // FLV has its own variant of H.263, which FFmpeg calls flv. In 3GP the plain h263 is right and
    // stays, without a notice.
    QTest::addRow("h263 in FLV") << u"-vcodec h263 -acodec mp3"_s << u"o.flv"_s << all
                                 << QStringList{u"-c:v flv"_s, u"-c:a libmp3lame"_s}
                                 << QStringList() << u"FLV cannot hold h263 video"_s;
    QTest::addRow("h263 in 3GP") << u"-vcodec h263"_s << u"o.3gp"_s << all
                                 << QStringList{u"-c:v h263"_s} << QStringList() << QString();
    QTest::addRow("h264 without x264")
        << u"-vcodec h264"_s << u"o.avi"_s << none << QStringList{u"-c:v mpeg4"_s} << QStringList()
        << u"This FFmpeg has no libx264 encoder"_s;
    // The profiles name the encoder; the notice names what the user knows.
    QTest::addRow("libx264 without x264")
        << u"-vcodec libx264"_s << u"o.mp4"_s << none << QStringList{u"-c:v mpeg4"_s}
        << QStringList()
        << u"This FFmpeg has no libx264 encoder for h264 video; using mpeg4 instead"_s;
    // The expected text ends at the semicolon: what follows, the replacement, is not compared.
    QTest::addRow("libmp3lame without lame")
        << u"-acodec libmp3lame"_s << u"o.avi"_s << none << QStringList{u"-c:a mp2"_s}
        << QStringList() << u"This FFmpeg has no libmp3lame encoder for mp3 audio;"_s;
    // rv20 gets sides divisible by four, so 322 becomes 320. Deinterlacing comes first, since
    // scaling would mix the two fields and they could not be separated afterwards.
    QTest::addRow("rv20 without a size keeps the source size workable")
        << u"-vcodec rv20 -deinterlace"_s << u"o.rm"_s << all
        << QStringList{u"-vf yadif=deint=interlaced,scale=trunc(iw/4)*4:trunc(ih/4)*4"_s}
        << QStringList() << QString();
    // The picture's shape is not known here: it is fitted inside the size.
    QTest::addRow("rv20 with a size")
        << u"-vcodec rv20 -s 320x240"_s << u"o.rm"_s << all
        << QStringList{u"-s 320x240 -vf "
                       u"scale=w='trunc(min(320,240*dar)/2)*2':h='trunc(min(240,320/dar)/2)*2',"
                       u"setsar=1,pad=320:240:(ow-iw)/2:(oh-ih)/2:black"_s}
        << QStringList() << QString();
    // The picture is dropped, so wishes that concern it, deinterlacing and quality, have to vanish
    // as well, or they would be options for a stream that is not there.
    QTest::addRow("WAV holds no video")
        << u"-f wav -acodec pcm_s16le -ar 41000 -deinterlace -sameq"_s << u"o.wav"_s << all
        << QStringList{u"-vn"_s, u"-c:a pcm_s16le"_s, u"-f wav"_s}
        << QStringList{u"-vf"_s, u"-q:v"_s} << QString();
    // The ending .bin says nothing; -f mp3 makes this a sound file and so leads to -vn.
    QTest::addRow("forced format decides the container")
        << u"-f mp3"_s << u"o.bin"_s << all << QStringList{u"-vn"_s, u"-f mp3"_s} << QStringList()
        << QString();
    QTest::addRow("target passed on")
        << u"-target pal-dvd"_s << u"o.mpg"_s << all << QStringList{u"-target pal-dvd"_s}
        << QStringList() << QString();
    QTest::addRow("copied video takes no quality or filter")
        << u"-vcodec copy -sameq -deinterlace"_s << u"o.avi"_s << all << QStringList{u"-c:v copy"_s}
        << QStringList{u"-vf"_s, u"-q:v"_s} << QString();
    // With an empty encoder list libx264 is replaced, but libvpx is handed on unchanged and
    // without a notice, which leaves the decision to FFmpeg.
    QTest::addRow("encoder FFmpeg gave no answer about passed on")
        << u"-vcodec libvpx -acodec copy"_s << u"o.avi"_s << none
        << QStringList{u"-c:v libvpx"_s, u"-c:a copy"_s} << QStringList() << QString();
}

// The translator gets no MediaFile here, so it plans without knowing the tracks or the shape of
// the input.
void tst_ConverterTranslation::translation() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QStringList, available);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QFETCH(QString, notice);

    const ContractCommandLine line = ContractCommandLine::parse(
        QStringList{u"-i"_s, u"in.avi"_s, u"-y"_s} + split(options) + QStringList{output});
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    FakeFfmpegAnswers ffmpeg;
    ffmpeg.libraryEncoders = available;
    FfmpegCapabilities capabilities(ffmpeg);
    const FfmpegTranslator::Result result = FfmpegTranslator::translate(line, capabilities);
    QVERIFY2(result.refusal.isEmpty(), qPrintable(result.refusal));

    const QString shown = result.options.join(u' ');
    for (const QString &run : expected)
        QVERIFY2(containsRun(result.options, split(run)), qPrintable(shown));
    // Compares whole arguments, so an absent -b does not object to -b:v.
    for (const QString &argument : absent)
        QVERIFY2(!result.options.contains(argument), qPrintable(shown));
    if (notice.isEmpty()) {
        QVERIFY2(result.notices.isEmpty(), qPrintable(result.notices.join(u'\n')));
    } else {
        // One notice per cause: a second one would mean that the same replacement was reported
        // twice or that something unexpected was changed.
        QCOMPARE(result.notices.size(), 1);
        QVERIFY2(result.notices.first().startsWith(notice), qPrintable(result.notices.first()));
    }
}

// The names in the parsed line serve for planning only. The files really read and written are
// handed to arguments afterwards, so the command can write to a path other than the one the user
// typed.
void tst_ConverterTranslation::outputIsTheWritePathAndInputFollowsDashI() {
    const ContractCommandLine line =
        ContractCommandLine::parse(split(u"-i in.avi -y -ac 1 -out.avi"_s));
    FfmpegCapabilities capabilities(FakeFfmpegAnswers{});
    // Names are raw bytes and pass unchanged, whatever their encoding.
    const QByteArray input = "/work/-in\xff.avi";
    // Differs from -out.avi on purpose: if the parsed output name reached the command, the
    // comparison below would show it.
    const QByteArray write = "/work/.tmcabc123.avi";
    const QList<QByteArray> arguments =
        FfmpegTranslator::translate(line, capabilities).arguments(input, write);
    // The input directly follows -i, which keeps its dash from being read as an option. The
    // planned options stand between the input and the write path, because FFmpeg applies options
    // to the file that comes after them.
    QCOMPARE(arguments, (QList<QByteArray>{"-y", "-i", input, "-map", "0:V:0?", "-map", "0:a:0?",
                                           "-ac", "1", write}));
}

void tst_ConverterTranslation::workedExampleNeedsNoEncoderList() {
    const ContractCommandLine line = ContractCommandLine::parse(split(
        u"-i in.avi -y -b 1500k -r 29.97 -s 320x240 -vcodec wmv2 -sameq -ab 128k -ar 48000 -ac 2 out.wmv"_s));
    FfmpegCapabilities capabilities(FakeFfmpegAnswers{});
    const FfmpegTranslator::Result result = FfmpegTranslator::translate(line, capabilities);
    // wmv2 is FFmpeg's own encoder: no list of encoders is needed.
    QCOMPARE(capabilities.questions(), QStringList{u"-h encoder=wmv2"_s});
    // Compared whole, so an extra option or a changed order fails too. -sameq gives -q:v 2 beside
    // the bit rate, and the fit is present because the input's shape is unknown: at 16:9 it would
    // become 320x180 with 30 black lines above and below.
    QCOMPARE(result.options,
             split(u"-map 0:V:0? -map 0:a:0? -c:v wmv2 -b:v 1500k -r 29.97 -s 320x240 -q:v 2 -vf "
                   u"scale=w='trunc(min(320,240*dar)/2)*2':h='trunc(min(240,320/dar)/2)*2',"
                   u"setsar=1,pad=320:240:(ow-iw)/2:(oh-ih)/2:black -b:a 128k -ar 48000 -ac 2"_s));
}

QTEST_GUILESS_MAIN(tst_ConverterTranslation)
#include "tst_ConverterTranslation.moc"
