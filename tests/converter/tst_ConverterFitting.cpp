/*
 * Feeds fixed FFmpeg answers through the parsers and the translator, then compares the resulting
 * arguments, notices, refusals and failure messages word for word. The lower tests hand help texts
 * and single values straight to the parsers and fitting rules. The upper ones build a whole
 * command line with translate(), which asks FfmpegCapabilities, which in turn asks the fake set up
 * by usualFfmpeg(). Those texts are shared by many rows, so changing one limit there can move the
 * expected result of several tests. Tests that translate make their own capabilities object, so
 * answers kept by one test do not reach another.
 */
#include "ArgumentRuns.h"
#include "FakeFfmpegAnswers.h"
#include "StrictWarnings.h"
#include "capabilities/EncoderDetails.h"
#include "capabilities/FfmpegCapabilities.h"
#include "capabilities/FormatProbe.h"
#include "capabilities/MuxerDetails.h"
#include "fit/CodecSuggestion.h"
#include "fit/EncoderNames.h"
#include "fit/NearestValue.h"
#include "fit/OutputContainer.h"
#include "fit/PictureSizeRule.h"
#include "plan/ContractCommandLine.h"
#include "plan/FfmpegTranslator.h"
#include "run/FailureExplanation.h"
#include "run/FfmpegLog.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What the converter reads from FFmpeg's answers, and what it fits or
// refuses because of them, with FFmpeg's answers given as fixed texts in
// its own words. The real FFmpeg meets the same choices in
// tst_CustomFormatChoices.
class tst_ConverterFitting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before each test function and again before each data row, so the check
    // on warnings is in force for every row and not just for the first.
    void init() { failOnUnexpectedWarnings(); }

    void encoderDetails();
    void muxerDetailsAndFormatProbe();
    // QtTest pairs a slot with the one of the same name ending in _data: the data slot fills the
    // table, then its partner runs once for each row. Rename both together, or the partner runs
    // without its rows.
    void nearestValues_data();
    void nearestValues();
    void pictureSizes_data();
    void pictureSizes();

    void fitting_data();
    void fitting();
    void refusals_data();
    void refusals();
    void suggestionNeverNamesTheRefusedChoice_data();
    void suggestionNeverNamesTheRefusedChoice();
    void failureExplanations_data();
    void failureExplanations();
    void eachQuestionIsAskedOnce();
    void unansweredQuestionsRefuseNothing();
};

namespace {

// An FFmpeg like the one these tests were written against (5.1): the
// limits of the encoders the rows use, the formats of a few extensions.
FakeFfmpegAnswers usualFfmpeg() {
    // The fake is built anew and returned by value, so a test may alter its own, as
    // failureExplanations() does, without touching the others.
    FakeFfmpegAnswers ffmpeg;
    // An encoder of an outside library that is missing from this list counts as not built in: the
    // refusal row for libsvtav1 rests on its absence here.
    ffmpeg.libraryEncoders = {u"libx264"_s, u"libmp3lame"_s, u"libopus"_s, u"libvpx"_s,
                              u"libvorbis"_s};
    // Being listed here is what separates the two refusal texts: 4xm is refused as a codec FFmpeg
    // can read but not write, while nosuch, which has no decoder, is refused as one FFmpeg does
    // not have.
    ffmpeg.decoders = {u"4xm"_s, u"mace3"_s, u"vc1"_s, u"h264"_s};
    // vc9 stands here but not among the decoders, yet its refusal still says FFmpeg can read it.
    // That only works if the old name is followed to vc1, whose decoder is listed above.
    ffmpeg.encodersOnlyRead = {u"4xm"_s, u"mace3"_s, u"vc1"_s, u"vc9"_s, u"nosuch"_s};
    // Each text holds only the limit lines of an encoder's help, with the four blanks of
    // indentation FFmpeg writes. The rows depend on the exact values: libopus without 44100 is
    // what turns -ar 44100 into 48000. The long mpeg1video list is deliberate input too, since
    // rows asking for 11 or 12 frames must still end at 24000/1001.
    ffmpeg.encoderLimits = {
        {u"mpeg4"_s, u"    Supported pixel formats: yuv420p"_s},
        {u"mpeg1video"_s,
         u"    Supported framerates: 24000/1001 24/1 25/1 30000/1001 30/1 50/1 60000/1001 60/1 "
         "15/1 5/1 10/1 12/1 15/1\n    Supported pixel formats: yuv420p"_s},
        {u"h263"_s, u"    Supported pixel formats: yuv420p"_s},
        {u"libx264"_s, u"    Supported pixel formats: yuv420p yuvj420p yuv422p yuv444p"_s},
        {u"libvpx"_s, u"    Supported pixel formats: yuv420p yuva420p"_s},
        {u"ljpeg"_s, u"    Supported pixel formats: bgr24 bgra yuvj420p yuvj444p yuv420p"_s},
        {u"dvvideo"_s, u"    Supported pixel formats: yuv411p yuv422p yuv420p"_s},
        {u"mp2"_s, u"    Supported sample rates: 44100 48000 32000 22050 24000 16000\n"
                   "    Supported channel layouts: mono stereo"_s},
        {u"ac3"_s, u"    Supported sample rates: 48000 44100 32000\n"
                   "    Supported channel layouts: mono stereo 3.0 5.1(side)"_s},
        {u"real_144"_s, u"    Supported sample rates: 8000\n"
                        "    Supported channel layouts: mono"_s},
        {u"libopus"_s, u"    Supported sample rates: 48000 24000 16000 12000 8000"_s},
        {u"libmp3lame"_s, u"    Supported sample rates: 44100 48000 32000 22050 24000 16000 "
                          "11025 12000 8000\n    Supported channel layouts: mono stereo"_s},
        {u"pcm_s16le"_s, u"    Supported sample formats: s16"_s},
        {u"pcm_s16be"_s, u"    Supported sample formats: s16"_s},
        {u"aac"_s, u"    Supported sample rates: 96000 48000 44100 22050 8000"_s},
        {u"roq_dpcm"_s, u"    Supported sample formats: s16"_s},
        {u"libvorbis"_s, u"    Supported sample formats: fltp"_s},
    };
    // Keyed by format name, not by extension. The default codecs given here agree with the
    // examples the refusals offer, such as pcm_s16be for AIFF and mpeg4 for AVI, so a change here
    // calls for a look at refusals_data().
    ffmpeg.muxerHelp = {
        {u"avi"_s, u"Muxer avi [AVI (Audio Video Interleaved)]:\n    Common extensions: avi.\n"
                   "    Default video codec: mpeg4.\n    Default audio codec: mp3.\n"_s},
        {u"mp4"_s, u"Muxer mp4 [MP4 (MPEG-4 Part 14)]:\n    Common extensions: mp4.\n"
                   "    Default video codec: h264.\n    Default audio codec: aac.\n"_s},
        {u"aiff"_s, u"Muxer aiff [Audio IFF]:\n    Common extensions: aif,aiff,afc,aifc.\n"
                    "    Default video codec: png.\n    Default audio codec: pcm_s16be.\n"_s},
        {u"h264"_s, u"Muxer h264 [raw H.264 video]:\n    Common extensions: h264,264.\n"
                    "    Default video codec: h264.\n"_s},
    };
    // Extension first, format name second. The two differ for mkv, which FFmpeg calls matroska.
    ffmpeg.formats = {{u"wav"_s, u"wav"_s},
                      {u"avi"_s, u"avi"_s},
                      {u"mkv"_s, u"matroska"_s},
                      {u"h264"_s, u"h264"_s},
                      {u"roq"_s, u"roq"_s}};
    // The empty entry answers for an output without an extension, such as "output" in the refusal
    // rows.
    ffmpeg.unwritable = {u"cda"_s, u"mid"_s, u"xyz"_s, u""_s};
    // This has to follow the assignment of encoderLimits above, which replaces the whole map and
    // would drop an entry inserted earlier.
    ffmpeg.encoderLimits.insert(u"sonic"_s, u"    Supported sample formats: s16"_s);
    ffmpeg.experimental = {u"sonic"_s};
    return ffmpeg;
}

// The capabilities come in by reference, so that several calls can share one object and the
// answers it already holds; eachQuestionIsAskedOnce() depends on that.
FfmpegTranslator::Result translate(const QString &options, const QString &output,
                                   FfmpegCapabilities &capabilities) {
    // FFmpeg applies options to the file named after them, so the row's options go between the
    // input and the output. The output has to stay last. The input is in.avi for every row.
    const ContractCommandLine line = ContractCommandLine::parse(
        QStringList{u"-i"_s, u"in.avi"_s, u"-y"_s} + split(options) + QStringList{output});
    return FfmpegTranslator::translate(line, capabilities);
}

} // namespace

void tst_ConverterFitting::encoderDetails() {
    // The name passed as second argument is the encoder that was asked about; the answer's first
    // line has to be about that same encoder to count as an answer.
    const EncoderDetails mp2 =
        EncoderDetails::parse(u"Encoder mp2 [MP2 (MPEG audio layer 2)]:\n"
                              "    General capabilities: none\n"
                              "    Threading capabilities: none\n"
                              "    Supported sample rates: 44100 48000 32000 22050 24000 16000\n"
                              "    Supported sample formats: s16\n"
                              "    Supported channel layouts: mono stereo\n"_s,
                              u"mp2"_s);
    QVERIFY(mp2.isPresent());
    QVERIFY(!mp2.experimental);
    // The order of FFmpeg's list is kept, so the rates are compared as a list. Channel counts
    // below are compared as a set, where order and repeats have no meaning.
    QCOMPARE(mp2.sampleRates, (QList<int>{44100, 48000, 32000, 22050, 24000, 16000}));
    QCOMPARE(mp2.channelCounts, (QSet<int>{1, 2}));

    const EncoderDetails mpeg1 = EncoderDetails::parse(
        u"Encoder mpeg1video [MPEG-1 video]:\n    General capabilities: delay threads \n"
        "    Supported framerates: 24000/1001 24/1 25/1\n"
        "    Supported pixel formats: yuv420p\n"_s,
        u"mpeg1video"_s);
    QCOMPARE(mpeg1.frameRates.size(), 3);
    // The rate keeps its fraction: 24000/1001 must not come back as a rounded 23.976, because the
    // fraction is also what goes onto the command line.
    QCOMPARE(mpeg1.frameRates.first().text(), u"24000/1001"_s);
    QCOMPARE(mpeg1.pixelFormats, QStringList{u"yuv420p"_s});

    // Layout names hold blanks and brackets; each counts its channels.
    const EncoderDetails ac3 = EncoderDetails::parse(
        u"Encoder ac3 [ATSC A/52A (AC-3)]:\n"
        "    Supported channel layouts: mono stereo 3.0(back) quad(side) 2 channels (FC+LFE) "
        "5.1(side) 7.1(wide)\n"_s,
        u"ac3"_s);
    // Counted by hand: mono 1, stereo 2, 3.0(back) 3, quad(side) 4, "2 channels (FC+LFE)" 2 again,
    // 5.1(side) 5+1=6 and 7.1(wide) 7+1=8. Splitting the line at blanks alone would break the "2
    // channels" entry into three pieces.
    QCOMPARE(ac3.channelCounts, (QSet<int>{1, 2, 3, 4, 6, 8}));

    const EncoderDetails sonic = EncoderDetails::parse(
        u"Encoder sonic [Sonic]:\n    General capabilities: exp \n"_s, u"sonic"_s);
    // The mark is the word "exp" in the line of general capabilities; the mp2 text above has
    // "none" there and is not experimental.
    QVERIFY(sonic.experimental);

    // Absent needs a plain statement from FFmpeg. Both of its wordings count: a codec it does not
    // recognize, and one it knows but has no encoder for.
    QVERIFY(EncoderDetails::parse(u"Codec 'nosuch' is not recognized by FFmpeg.\n"_s, u"nosuch"_s)
                .isAbsent());
    QVERIFY(EncoderDetails::parse(u"Codec '4xm' is known to FFmpeg, but no encoders for it are "
                                  "available. FFmpeg might need to be recompiled.\n"_s,
                                  u"4xm"_s)
                .isAbsent());
    // Anything else is no answer: neither present nor absent.
    for (const QString &odd : {QString(), u"Encoder mp3 [other]:\n"_s, u"garbage"_s}) {
        // The three texts are an empty answer, the help of another encoder and plain nonsense.
        // None may be read as absent, since an absent encoder leads to a refusal and an unclear
        // answer must not.
        const EncoderDetails unknown = EncoderDetails::parse(odd, u"mp2"_s);
        QVERIFY(!unknown.isPresent() && !unknown.isAbsent());
    }
}

void tst_ConverterFitting::muxerDetailsAndFormatProbe() {
    const MuxerDetails wav = MuxerDetails::parse(
        u"Muxer wav [WAV / WAVE (Waveform Audio)]:\n    Common extensions: wav.\n"
        "    Mime type: audio/x-wav.\n    Default audio codec: pcm_s16le.\n"
        "WAV muxer AVOptions:\n  -write_bext  <boolean>  E.......... Write BEXT chunk.\n"_s,
        u"wav"_s);
    // WAV's help goes on into its private options after the default codecs; those lines must not
    // disturb the fields read before them.
    QVERIFY(wav.present && !wav.raw);
    QCOMPARE(wav.extensions, QStringList{u"wav"_s});
    // A help text without a line for the default video codec leaves the field empty, which is how
    // a format for sound alone shows itself.
    QVERIFY(wav.defaultVideoCodec.isEmpty());
    QCOMPARE(wav.defaultAudioCodec, u"pcm_s16le"_s);
    const MuxerDetails h264 =
        MuxerDetails::parse(usualFfmpeg().muxerHelp.value(u"h264"_s), u"h264"_s);
    // The H.264 help calls the format raw in its bracketed description and WAV's does not. Its
    // extensions also show that the list is split at commas and that the closing full stop is
    // dropped.
    QVERIFY(h264.raw);
    QCOMPARE(h264.extensions, (QStringList{u"h264"_s, u"264"_s}));
    QVERIFY(!MuxerDetails::parse(u"Unknown format 'nosuch'.\n"_s, u"nosuch"_s).present);

    const FormatProbe aiff = FormatProbe::parse(
        u"Output #0, aiff, to '/dev/null/probe.aif':\nOutput file #0 does not contain any "
        "stream\n"_s);
    // FFmpeg ends this probe with a complaint that there is no stream, yet the format is writable:
    // the line "Output #0, aiff" shows that a muxer was found. It also turns the extension aif
    // into the format name aiff.
    QCOMPARE(aiff.answer, FormatProbe::Answer::Writable);
    QCOMPARE(aiff.muxer, u"aiff"_s);
    // The text comes from the fake itself, so this also checks that what the fake says for an
    // unwritable extension is something the parser understands.
    QCOMPARE(
        FormatProbe::parse(usualFfmpeg().formatAnswer(u"/dev/null/probe.cda"_s, u"cda"_s)).answer,
        FormatProbe::Answer::Unwritable);
    // An error about the probe's own options says nothing of the format, so it must stay Unknown
    // and not turn into a refusal.
    QCOMPARE(FormatProbe::parse(u"Option re cannot be applied to output url\n"_s).answer,
             FormatProbe::Answer::Unknown);
    // The probe never names a file that could be made.
    QVERIFY(FormatProbe::arguments(u"avi"_s).constLast().startsWith(u"/dev/null/"_s));
}

// One table serves four kinds of value, so everything is held as text and nearestValues() converts
// it according to the kind.
void tst_ConverterFitting::nearestValues_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("nearest");

    QTest::addRow("rate taken as asked")
        << u"number"_s << u"44100"_s << QStringList{u"48000"_s, u"44100"_s} << u"44100"_s;
    QTest::addRow("rate below the lowest")
        << u"number"_s << u"8000"_s << QStringList{u"44100"_s, u"22050"_s, u"16000"_s}
        << u"16000"_s;
    // 48000 is 3900 away from 44100 and 24000 is 20100 away, so the higher rate wins by distance
    // and not because it is higher.
    QTest::addRow("rate between two")
        << u"number"_s << u"44100"_s << QStringList{u"48000"_s, u"24000"_s} << u"48000"_s;
    // 20 and 40 are both 10 away from 30. Numbers settle a tie upwards, while channels settle
    // theirs downwards: 3 between 2 and 4 becomes 2.
    QTest::addRow("rate tie goes up")
        << u"number"_s << u"30"_s << QStringList{u"20"_s, u"40"_s} << u"40"_s;
    // An empty list means that no limit is known, not that nothing is taken, so the value passes
    // through unchanged.
    QTest::addRow("rate without limits")
        << u"number"_s << u"41000"_s << QStringList() << u"41000"_s;
    QTest::addRow("stereo to mono") << u"channels"_s << u"2"_s << QStringList{u"1"_s} << u"1"_s;
    QTest::addRow("mono to stereo") << u"channels"_s << u"1"_s << QStringList{u"2"_s} << u"2"_s;
    QTest::addRow("channels tie goes down")
        << u"channels"_s << u"3"_s << QStringList{u"2"_s, u"4"_s} << u"2"_s;
    // 30000/1001 is 29.97003, near enough to count as the 29.97 asked for, so the user's own
    // writing is kept instead of the fraction.
    QTest::addRow("frame rate kept as written")
        << u"frameRate"_s << u"29.97"_s << QStringList{u"25/1"_s, u"30000/1001"_s} << u"29.97"_s;
    // 24000/1001 is about 23.976, which is 12.976 away from 11, against 14 for 25/1.
    QTest::addRow("frame rate to the nearest")
        << u"frameRate"_s << u"11"_s << QStringList{u"24000/1001"_s, u"25/1"_s} << u"24000/1001"_s;
    QTest::addRow("picture format taken")
        << u"pixelFormat"_s << u"yuv420p"_s << QStringList{u"yuv444p"_s, u"yuv420p"_s}
        << u"yuv420p"_s;
    QTest::addRow("picture format of the same layout")
        << u"pixelFormat"_s << u"yuv420p"_s << QStringList{u"rgb24"_s, u"yuvj420p"_s}
        << u"yuvj420p"_s;
    // yuv420p10le has the same chroma layout but ten bits, and yuv444p has eight bits but another
    // layout. nv12 matches in both, with only its planes arranged differently, so it wins although
    // it comes last.
    QTest::addRow("picture format of the same depth first")
        << u"pixelFormat"_s << u"yuv420p"_s
        << QStringList{u"yuv420p10le"_s, u"yuv444p"_s, u"nv12"_s} << u"nv12"_s;
    QTest::addRow("picture format of the same family")
        << u"pixelFormat"_s << u"yuv420p"_s << QStringList{u"rgb24"_s, u"yuv444p"_s}
        << u"yuv444p"_s;
    QTest::addRow("RGB to RGB") << u"pixelFormat"_s << u"rgb24"_s
                                << QStringList{u"yuv420p"_s, u"bgr0"_s} << u"bgr0"_s;
}

void tst_ConverterFitting::nearestValues() {
    QFETCH(QString, kind);
    QFETCH(QString, asked);
    QFETCH(QStringList, taken);
    QFETCH(QString, nearest);

    QList<int> numbers;
    QSet<int> counts;
    QList<FrameRate> rates;
    // All three lists are filled from the same texts whatever the kind. For texts that are not
    // plain numbers toInt() gives 0, which does not matter, as each branch below reads only the
    // list of its own kind.
    for (const QString &value : taken) {
        numbers << value.toInt();
        counts.insert(value.toInt());
        rates << FrameRate::parse(value);
    }
    // The last branch takes every kind not named before it, so a new kind needs a branch of its
    // own or its values are compared as picture formats.
    if (kind == u"number"_s)
        QCOMPARE(NearestValue::number(asked.toInt(), numbers), nearest.toInt());
    else if (kind == u"channels"_s)
        QCOMPARE(NearestValue::channels(asked.toInt(), counts), nearest.toInt());
    else if (kind == u"frameRate"_s)
        QCOMPARE(NearestValue::frameRate(FrameRate::parse(asked), rates).text(),
                 FrameRate::parse(nearest).text());
    else
        QCOMPARE(NearestValue::pixelFormat(asked, taken), nearest);
}

// The sizes come from different sorts of rule: a fixed set of sizes, multiples of some number, a
// limit on blocks, and a largest width or height. The last row has no rule, and its odd size stays
// as it is.
void tst_ConverterFitting::pictureSizes_data() {
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("fitted");

    QTest::addRow("H.263 standard size kept") << u"h263"_s << u"704x576"_s << u"704x576"_s;
    QTest::addRow("H.263 to the nearest standard size")
        << u"h263"_s << u"320x240"_s << u"352x288"_s;
    QTest::addRow("H.263 largest for a big picture")
        << u"h263"_s << u"7680x4800"_s << u"1408x1152"_s;
    QTest::addRow("H.261 small") << u"h261"_s << u"128x96"_s << u"176x144"_s;
    // An odd number lies equally far from the even ones on both sides, and the tie goes up: 321
    // becomes 322 and 241 becomes 242.
    QTest::addRow("H.264 odd size to even") << u"libx264"_s << u"321x241"_s << u"322x242"_s;
    // 1366/16 is 85.4, so the width goes to 85x16=1360; 768 is already 48x16.
    QTest::addRow("RealVideo 1 to multiples of 16") << u"rv10"_s << u"1366x768"_s << u"1360x768"_s;
    // Full HD would need about 8100 blocks of 16x16. The fitted size has 85x48=4080 of them, and
    // keeps nearly the same shape.
    QTest::addRow("RealVideo 1 below its block count")
        << u"rv10"_s << u"1920x1080"_s << u"1360x768"_s;
    // 350 lies halfway between 348 and 352, both multiples of 4, and again the larger is taken.
    QTest::addRow("Cinepak to multiples of 4") << u"cinepak"_s << u"640x350"_s << u"640x352"_s;
    // The height is what exceeds the limit: 1152/2400 is 0.48, and 3840 times 0.48 is 1843.2,
    // which goes to the nearest multiple of 4, 1844.
    QTest::addRow("H.263+ scaled into its limit with its shape")
        << u"h263p"_s << u"3840x2400"_s << u"1844x1152"_s;
    // Here the width decides: 4095/6400 is about 0.63984, and 4096 times that is 2620.8, rounded
    // to 2621. Odd numbers are fine, as this rule asks for no multiple.
    QTest::addRow("MPEG-1 scaled into its limit")
        << u"mpeg1video"_s << u"6400x4096"_s << u"4095x2621"_s;
    QTest::addRow("no rule") << u"mpeg4"_s << u"321x241"_s << u"321x241"_s;
}

void tst_ConverterFitting::pictureSizes() {
    QFETCH(QString, encoder);
    QFETCH(QString, asked);
    QFETCH(QString, fitted);
    const PictureSizeRule rule = PictureSizeRule::forEncoder(encoder);
    const PictureSize result = rule.fit(PictureSize::parse(asked));
    QCOMPARE(result.text(), fitted);
    // A fitted size must satisfy the rule that made it. This catches a rule whose fit() and
    // takes() drift apart even where the expected text was adjusted to match.
    QVERIFY(rule.takes(result));
}

// Arguments are checked only for the runs a row names, so other options may come and go unnoticed.
// Notices are compared as the whole list in order, and an empty list therefore demands silence.
void tst_ConverterFitting::fitting_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("expected"); // runs of arguments
    QTest::addColumn<QStringList>("notices");  // each notice in full

    QTest::addRow("Opus takes no 44100 Hz")
        << u"-acodec libopus -ar 44100"_s << u"o.mkv"_s << QStringList{u"-ar 48000"_s}
        << QStringList{u"libopus cannot take 44100 Hz sound; using 48000 Hz instead"_s};
    // The sample rate has to be settled before the bit rate, whose ceiling depends on it: 8000
    // becomes 16000, and at 16000 Hz the most is 160 kbit/s. Fitting 512k against the rate first
    // asked for would give a wrong limit. The row with 44100 Hz allows 384k.
    QTest::addRow("MP2 takes no 8000 Hz, nor 512k at its lower rates")
        << u"-acodec mp2 -ar 8000 -ab 512k"_s << u"o.avi"_s << QStringList{u"-b:a 160k -ar 16000"_s}
        << QStringList{u"mp2 cannot take 8000 Hz sound; using 16000 Hz instead"_s,
                       u"mp2 cannot take 512 kbit/s at 16000 Hz; using 160 kbit/s instead"_s};
    QTest::addRow("bit rate in millions fitted too")
        << u"-acodec mp2 -ar 44100 -ab 1M"_s << u"o.avi"_s << QStringList{u"-b:a 384k"_s}
        << QStringList{u"mp2 cannot take 1000 kbit/s at 44100 Hz; using 384 kbit/s instead"_s};
    // A bare 128 is taken as 128 kbit/s, not as 128 bit/s the way FFmpeg itself would read it.
    // This is a reading of the option and not a fitting, so there is no notice.
    QTest::addRow("legacy bit rate read in thousands")
        << u"-acodec mp2 -ar 44100 -ab 128"_s << u"o.avi"_s << QStringList{u"-b:a 128k"_s}
        << QStringList();
    // The encoder itself takes 48000 Hz according to its help, so this limit is the container's,
    // and the notice names FLV and not the encoder.
    QTest::addRow("FLV takes three rates only")
        << u"-acodec mp3 -ar 48000"_s << u"o.flv"_s << QStringList{u"-ar 44100"_s}
        << QStringList{u"FLV cannot take 48000 Hz sound; using 44100 Hz instead"_s};
    QTest::addRow("mono only") << u"-acodec real_144 -ar 8000 -ac 2"_s << u"o.ra"_s
                               << QStringList{u"-c:a real_144"_s, u"-ar 8000 -ac 1"_s}
                               << QStringList{
                                      u"real_144 cannot take 2-channel sound; using 1 instead"_s};
    // The codec is replaced first and the rate is then fitted to the replacement: of ac3's 48000,
    // 44100 and 32000, the last is nearest to 8000. The notices follow the same order.
    QTest::addRow("a replacement's sample rate fitted too")
        << u"-acodec adpcm_ms -ar 8000"_s << u"o.rm"_s << QStringList{u"-c:a ac3 -ar 32000"_s}
        << QStringList{u"RealMedia cannot hold adpcm_ms audio; using ac3 instead"_s,
                       u"ac3 cannot take 8000 Hz sound; using 32000 Hz instead"_s};
    // The fake's help for roq_dpcm names no sample rates, so 22050 is a rule of the converter's
    // own and not something read from FFmpeg.
    QTest::addRow("RoQ's sound at its one rate")
        << u"-acodec roq_dpcm -ar 44100"_s << u"o.roq"_s << QStringList{u"-ar 22050"_s}
        << QStringList{u"roq_dpcm cannot take 44100 Hz sound; using 22050 Hz instead"_s};
    QTest::addRow("H.263 standard sizes")
        << u"-vcodec h263 -s 320x240"_s << u"o.3gp"_s << QStringList{u"-s 352x288"_s}
        << QStringList{u"h263 cannot take 320x240 pictures; using 352x288 instead"_s};
    QTest::addRow("H.264 even sizes")
        << u"-vcodec h264 -s 321x241"_s << u"o.mp4"_s
        << QStringList{u"-c:v libx264"_s, u"-s 322x242"_s, u"-pix_fmt yuv420p"_s}
        << QStringList{u"libx264 cannot take 321x241 pictures; using 322x242 instead"_s};
    // The shape is kept: 704/1024 is 0.6875, and 768 times 0.6875 is 528.
    QTest::addRow("RealMedia pictures within a packet")
        << u"-vcodec rv20 -s 1024x768"_s << u"o.rm"_s << QStringList{u"-s 704x528"_s}
        << QStringList{u"RealMedia cannot take 1024x768 pictures; using 704x528 instead"_s};
    QTest::addRow("MPEG-1 standard frame rates")
        << u"-vcodec mpeg1video -r 11"_s << u"o.mpg"_s << QStringList{u"-r 24000/1001"_s}
        << QStringList{u"mpeg1video cannot take 11 frames per second; using 23.976 instead"_s};
    // The encoder's help does list 12/1, so being listed is not enough. The low rates are passed
    // over, and this is also why 11 goes to 24000/1001 and not to the nearer 10 or 12.
    QTest::addRow("MPEG-1 rate that only old decoders read")
        << u"-vcodec mpeg1video -r 12"_s << u"o.mpg"_s << QStringList{u"-r 24000/1001"_s}
        << QStringList{u"mpeg1video cannot take 12 frames per second; using 23.976 instead"_s};
    QTest::addRow("MPEG-1 standard rate kept as written")
        << u"-vcodec mpeg1video -r 29.97"_s << u"o.mpg"_s << QStringList{u"-r 29.97"_s}
        << QStringList();
    // The help lists both yuv420p and yuvj420p, so either would be accepted by the encoder; the
    // full-range one must be chosen, and without a notice, as the user asked for no format.
    QTest::addRow("lossless JPEG in full range")
        << u"-vcodec ljpeg"_s << u"o.avi"_s << QStringList{u"-c:v ljpeg -pix_fmt yuvj420p"_s}
        << QStringList();
    // The rate of 30 selects the NTSC form, which fixes size, rate, picture format and sound
    // together. Size and rate share one notice; the two sound changes each have their own.
    QTest::addRow("DV in its television format")
        << u"-vcodec dvvideo -s 320x240 -r 30 -acodec pcm_s16le -ar 22050 -ac 1"_s << u"o.dv"_s
        << QStringList{u"-r 30000/1001 -s 720x480"_s, u"-pix_fmt yuv411p"_s, u"-ar 48000 -ac 2"_s}
        << QStringList{u"DV holds 720x480 pictures at 29.97 frames per second (NTSC) only; "
                       "using those"_s,
                       u"DV cannot take 22050 Hz sound; using 48000 Hz instead"_s,
                       u"DV cannot take 1-channel sound; using 2 instead"_s};
    // The 25 frames select PAL, where 32000 Hz is allowed and is nearer to 22050 than 48000 is.
    // The NTSC row above goes to 48000 from the same request, so the sound rates depend on the
    // picture form.
    QTest::addRow("PAL DV's sound at more rates")
        << u"-vcodec dvvideo -r 25 -acodec pcm_s16le -ar 22050"_s << u"o.dv"_s
        << QStringList{u"-s 720x576 -r 25"_s, u"-ar 32000"_s}
        << QStringList{u"DV holds 720x576 pictures at 25 frames per second (PAL) only; using "
                       "those"_s,
                       u"DV cannot take 22050 Hz sound; using 32000 Hz instead"_s};
    QTest::addRow("Vorbis bit rate within its range")
        << u"-acodec vorbis -ab 512k -ar 48000 -ac 1"_s << u"o.ogg"_s
        << QStringList{u"-c:a libvorbis"_s, u"-b:a 240k"_s}
        << QStringList{u"libvorbis cannot take 512 kbit/s at 48000 Hz; using 240 kbit/s "
                       "instead"_s};
    QTest::addRow("PCM in the byte order Sun AU holds")
        << u"-acodec pcm_s16le"_s << u"o.au"_s << QStringList{u"-vn"_s, u"-c:a pcm_s16be"_s}
        << QStringList{u"Sun AU cannot hold pcm_s16le audio; using pcm_s16be instead"_s};
    QTest::addRow("QuickTime under its old extension")
        << u"-vcodec mpeg4"_s << u"o.qt"_s << QStringList{u"-f mov -movflags +faststart"_s}
        << QStringList{u"FFmpeg does not know .qt files by that name; writing them in QuickTime "
                       "format, which is what they hold"_s};
    // The user did ask for mp2 sound, but the stream format has no place for it, so it is dropped
    // with -an and without a notice.
    QTest::addRow("a bare picture stream holds no sound")
        << u"-vcodec mpeg1video -acodec mp2"_s << u"o.m1v"_s
        << QStringList{u"-map 0:V:0? -c:v mpeg1video"_s, u"-an"_s} << QStringList();
    QTest::addRow("a raw MPEG audio file holds MPEG audio only")
        << u"-acodec pcm_s16le -ar 44100"_s << u"o.mp2"_s << QStringList{u"-vn -c:a mp2"_s}
        << QStringList{u"MP2 cannot hold pcm_s16le audio; using mp2 instead"_s};
    // Nothing but the muxer help in usualFfmpeg() describes this format: it is raw, so it holds
    // only its default codec. The notice names the encoder and, as the two differ, the codec it
    // writes.
    QTest::addRow("a raw format FFmpeg describes holds its one codec")
        << u"-vcodec mpeg4"_s << u"o.h264"_s << QStringList{u"-c:v libx264"_s}
        << QStringList{u"h264 cannot hold mpeg4 video; using libx264 (codec h264) instead"_s};
}

void tst_ConverterFitting::fitting() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notices);

    FfmpegCapabilities capabilities(usualFfmpeg());
    const FfmpegTranslator::Result result = translate(options, output, capabilities);
    // The refusal is checked first and printed on failure, since a refused request has no useful
    // options and the later checks would hide the cause.
    QVERIFY2(result.refusal.isEmpty(), qPrintable(result.refusal));
    const QString shown = result.options.join(u' ');
    // Each run has to appear as neighbouring arguments in the given order, so an option separated
    // from its value is not accepted. On failure the whole option list is shown.
    for (const QString &run : expected)
        QVERIFY2(containsRun(result.options, split(run)), qPrintable(shown));
    QCOMPARE(result.notices, notices);
}

// The refusals are compared as whole sentences, the suggested alternative included, so a change in
// wording or in the preferred codec shows up here.
void tst_ConverterFitting::refusals_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("refusal");

    QTest::addRow("codec FFmpeg can only read")
        << u"-vcodec 4xm -acodec mp2"_s << u"o.avi"_s
        << u"This FFmpeg can read 4xm video but cannot write it. Choose another video codec, "
           "for example mpeg4."_s;
    QTest::addRow("sound FFmpeg can only read")
        << u"-vcodec mpeg4 -acodec mace3"_s << u"o.avi"_s
        << u"This FFmpeg can read mace3 audio but cannot write it. Choose another audio codec, "
           "for example mp3."_s;
    QTest::addRow("old name of a codec FFmpeg can only read")
        << u"-vcodec vc9"_s << u"o.avi"_s
        << u"This FFmpeg can read vc9 video but cannot write it. Choose another video codec, "
           "for example mpeg4."_s;
    QTest::addRow("codec FFmpeg does not know")
        << u"-vcodec nosuch"_s << u"o.mp4"_s
        << u"This FFmpeg has no nosuch video encoder. Choose another video codec, for example "
           "h264."_s;
    // libsvtav1 is not among the fake's library encoders, and that list alone settles the matter;
    // a name like this gets the same wording as one that is quite unknown.
    QTest::addRow("library encoder this FFmpeg was built without")
        << u"-vcodec libsvtav1"_s << u"o.mkv"_s
        << u"This FFmpeg has no libsvtav1 video encoder. Choose another video codec, for "
           "example h264."_s;
    QTest::addRow("codec the container cannot hold")
        << u"-vcodec qtrle"_s << u"o.avi"_s
        << u"AVI cannot hold qtrle video. Choose another video codec, for example mpeg4."_s;
    QTest::addRow("experimental encoder")
        << u"-acodec sonic"_s << u"o.avi"_s
        << u"This FFmpeg's sonic encoder is experimental: what it writes may not play back. "
           "Choose another audio codec, for example mp3."_s;
    QTest::addRow("sound the container cannot hold")
        << u"-acodec mp2"_s << u"o.aiff"_s
        << u"AIFF cannot hold mp2 audio. Choose another audio codec, for example pcm_s16be."_s;
    // The suggestion depends on the extension: .cda leads to .wav, while .xyz below, of which
    // nothing is known, leads to .avi.
    QTest::addRow("extension of no media file")
        << u"-vcodec mpeg4"_s << u"o.cda"_s
        << u"This FFmpeg cannot write .cda files: it has no format of that name. Choose another "
           "extension, for example .wav."_s;
    QTest::addRow("extension nothing is known of")
        << u"-vcodec mpeg4"_s << u"o.xyz"_s
        << u"This FFmpeg cannot write .xyz files: it has no format of that name. Choose another "
           "extension, for example .avi."_s;
    QTest::addRow("no extension")
        << u"-vcodec mpeg4"_s << u"output"_s
        << u"The output file has no extension, so FFmpeg cannot tell which format to write. "
           "Choose an extension, for example .avi."_s;
}

void tst_ConverterFitting::refusals() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QString, refusal);

    FfmpegCapabilities capabilities(usualFfmpeg());
    const FfmpegTranslator::Result result = translate(options, output, capabilities);
    QCOMPARE(result.refusal, refusal);
}

void tst_ConverterFitting::suggestionNeverNamesTheRefusedChoice_data() {
    QTest::addColumn<QString>("extension");
    for (const char *extension : {"avi", "mp4", "mov", "mkv", "webm", "flv", "wmv", "mpg", "3gp",
                                  "rm", "ogg", "mp3", "wav", "aiff", "m4a", "flac"})
        QTest::addRow("%s", extension) << QString::fromLatin1(extension);
}

// Every codec against the container, as a choice and as the codec FFmpeg
// turned down: a refusal never offers what it refuses.
void tst_ConverterFitting::suggestionNeverNamesTheRefusedChoice() {
    QFETCH(QString, extension);

    FfmpegCapabilities capabilities(usualFfmpeg());
    const OutputContainer container =
        OutputContainer::forOutput(u"o."_s + extension, {}, capabilities);
    const QList<std::pair<EncoderNames::Kind, QStringList>> codecs = {
        {EncoderNames::Kind::Video,
         {u"h264"_s, u"libx264"_s, u"mpeg4"_s, u"xvid"_s, u"hevc"_s, u"vp8"_s, u"vp9"_s, u"wmv2"_s,
          u"flv1"_s, u"mpeg1video"_s, u"mpeg2video"_s, u"qtrle"_s, u"theora"_s, u"rv20"_s,
          u"mjpeg"_s, u"4xm"_s, u"nosuch"_s}},
        {EncoderNames::Kind::Audio,
         {u"aac"_s, u"mp3"_s, u"libmp3lame"_s, u"mp2"_s, u"vorbis"_s, u"opus"_s, u"pcm_s16le"_s,
          u"flac"_s, u"ac3"_s, u"wmav2"_s, u"pcm_mulaw"_s, u"mace3"_s}},
    };
    for (const auto &[kind, names] : codecs) {
        for (const QString &codec : names) {
            // Each codec is tried twice: with the encoders that could serve the request, and with
            // the bare name alone, as when FFmpeg itself has turned it down.
            for (const QStringList &wanted :
                 {EncoderNames::candidates(kind, codec), QStringList{codec}}) {
                // The same codec can go by several names, such as h264 and libx264, so the refused
                // choice is collected in every spelling that the wanted encoders lead to.
                // Comparing with the user's own spelling would miss an offer of the same thing
                // under another name.
                QStringList refused = {codec};
                for (const QString &encoder : wanted)
                    refused << EncoderNames::codecOf(encoder) << EncoderNames::nameForUser(encoder);
                const QString refusal =
                    CodecSuggestion::refusal(kind, codec, wanted, container, capabilities);
                // section() with index 1 gives all that follows the first "for example ", and an
                // empty string if the phrase is missing. A refusal without a suggestion therefore
                // passes, as it offers nothing.
                QString offered = refusal.section(u"for example "_s, 1);
                if (offered.endsWith(u'.'))
                    offered.chop(1);
                QVERIFY2(!refused.contains(offered), qPrintable(refusal));
            }
        }
    }
}

void tst_ConverterFitting::failureExplanations_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("log"); // TMP stands for the temporary file
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");

    QTest::addRow("codec the container turned down")
        << u"-vcodec mpeg4 -acodec pcm_mulaw"_s << u"o.mkv"_s
        << QByteArray("[matroska @ 0x55b0d988c240] Could not find tag for codec pcm_mulaw in "
                      "stream #1, codec not currently supported in container\n"
                      "Could not write header for output file #0 (incorrect codec parameters ?): "
                      "Invalid argument\nConversion failed!\n")
        << 1
        << QByteArray("Matroska cannot hold pcm_mulaw audio. Choose another audio codec, for "
                      "example aac.");
    // The container holds the codec: FFmpeg turned the stream down for
    // another cause (a cover picture's 90000 frames per second did so),
    // which only its own words tell.
    QTest::addRow("codec the container holds, turned down all the same")
        << u"-vcodec mpeg4 -acodec aac"_s << u"o.mp4"_s
        << QByteArray("[mp4 @ 0x562f8e704ac0] Could not find tag for codec mpeg4 in stream #0, "
                      "codec not currently supported in container\n"
                      "Could not write header for output file #0 (incorrect codec parameters ?): "
                      "Invalid argument\nConversion failed!\n")
        << 1
        << QByteArray("mp4: Could not find tag for codec mpeg4 in stream #0, codec not "
                      "currently supported in container");
    QTest::addRow("encoder FFmpeg did not answer about")
        << u"-vcodec libfoo"_s << u"o.avi"_s
        << QByteArray("Unknown encoder 'libfoo'\nConversion failed!\n") << 1
        << QByteArray("This FFmpeg has no libfoo video encoder. Choose another video codec, for "
                      "example mpeg4.");
    // The message gives 704x576 and not the 1408x1152 that was asked for: it has to speak of the
    // size that the plan really used. The example is half of that in each direction, 352x288.
    QTest::addRow("RealMedia picture over 64 kB")
        << u"-vcodec rv20 -s 1408x1152"_s << u"o.rm"_s
        << QByteArray("[rm @ 0x5645d4c57ac0] Muxing packets larger than 64 kB (97366) is not "
                      "supported\nav_interleaved_write_frame(): Invalid argument\n")
        << 1
        << QByteArray("RealMedia holds no picture larger than 64 kB, and one came to 97366 "
                      "bytes at 704x576. Choose a smaller picture size, for example "
                      "352x288.");
    // A status above 128 follows the shell's custom of 128 plus the signal number. 134 is signal
    // 6, an abort, and counts as a crash; 137 below is signal 9, which comes from outside, so no
    // other codec is suggested.
    QTest::addRow("crash") << u"-vcodec mpeg4 -acodec mp2"_s << u"o.avi"_s
                           << QByteArray("munmap_chunk(): invalid pointer\n") << 128 + 6
                           << QByteArray("FFmpeg crashed (signal 6) while writing mpeg4 video "
                                         "and mp2 audio to AVI; try another codec");
    QTest::addRow("ended by a signal, not a crash")
        << u"-vcodec mpeg4"_s << u"o.avi"_s << QByteArray("frame=  10 fps=0.0\r") << 128 + 9
        << QByteArray("FFmpeg was ended by signal 9");
    QTest::addRow("FFmpeg's own cause, on the user's file")
        << u"-vcodec mpeg4"_s << u"o.avi"_s
        << QByteArray("TMP: Permission denied\nConversion failed!\n") << 1
        << QByteArray("/out/o.avi: Permission denied");
}

void tst_ConverterFitting::failureExplanations() {
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QByteArray, log);
    QFETCH(int, status);
    QFETCH(QByteArray, message);

    FakeFfmpegAnswers ffmpeg = usualFfmpeg();
    // This must happen before the capabilities are made from the fake. With the list in place
    // libfoo would be refused while planning, and FFmpeg's own "Unknown encoder" would never be
    // explained.
    ffmpeg.libraryEncoders.clear(); // no list: libfoo is left to FFmpeg
    FfmpegCapabilities capabilities(ffmpeg);
    const FfmpegTranslator::Result plan = translate(options, output, capabilities);
    // A failure can be explained only for a request that was let through, so each row first has to
    // pass the planning without a refusal.
    QVERIFY2(plan.refusal.isEmpty(), qPrintable(plan.refusal));
    // FFmpeg writes to a hidden temporary file with the output's extension: section() with -1
    // takes what follows the last dot, so o.avi gives /out/.tmcAbC123.avi.
    const QByteArray temporary = "/out/.tmcAbC123." + output.section(u'.', -1).toUtf8();
    FfmpegLog read(temporary);
    // The log is told the temporary name and the text then uses it, so the message can give the
    // user's own path, /out/o.avi, in its place. The replacement works on a copy because the
    // fetched row is const-like test data to be left alone.
    read.feed(QByteArray(log).replace("TMP", temporary));
    read.finish();
    QCOMPARE(FailureExplanation::text(read, status, "/out/" + output.toUtf8(), "/in/in.avi", plan,
                                      capabilities),
             message);
}

void tst_ConverterFitting::eachQuestionIsAskedOnce() {
    QStringList asked;
    FakeFfmpegAnswers ffmpeg = usualFfmpeg();
    // The list is captured by reference, so it has to be declared before the capabilities that
    // write to it and outlive them. The fake is captured as a copy.
    FfmpegCapabilities capabilities([&asked, ffmpeg](const QStringList &arguments) {
        asked << arguments.join(u' ');
        return ffmpeg(arguments);
    });
    // The second pass repeats the same three requests with the same object. They cover a fitted
    // choice, a refused codec and an unwritable extension, so both good and bad answers have to be
    // remembered.
    for (int i = 0; i < 2; ++i) {
        translate(u"-vcodec h264 -s 320x240 -acodec mp2 -ar 22050"_s, u"o.mkv"_s, capabilities);
        translate(u"-vcodec 4xm"_s, u"o.avi"_s, capabilities);
        translate(u"-vcodec mpeg4"_s, u"o.cda"_s, capabilities);
    }
    // questions() has to report exactly what was asked, in the same order, and not merely the same
    // set.
    QCOMPARE(asked, capabilities.questions());
    QStringList once = asked;
    // removeDuplicates() keeps the first of each, so the two lists are equal only if no question
    // came twice.
    once.removeDuplicates();
    QCOMPARE(asked, once);
    // A well-known extension needs no question about its format.
    QVERIFY(!asked.join(u'\n').contains(u"probe.mkv"_s));
}

// An FFmpeg that answers nothing (a stand-in script, one that timed out)
// leaves every choice to FFmpeg itself: nothing is refused or fitted.
void tst_ConverterFitting::unansweredQuestionsRefuseNothing() {
    // The empty text is the case that the parsers read as neither present nor absent, here carried
    // through the whole translation.
    FfmpegCapabilities capabilities([](const QStringList &) { return QString(); });
    // These requests are refused or fitted when the fake answers: 4xm cannot be written, libsvtav1
    // is not built in, and libopus would go from 44100 to 48000 Hz.
    for (const QString &options : {u"-vcodec 4xm -acodec mace3 -ar 8000"_s,
                                   u"-vcodec libsvtav1 -r 11"_s, u"-acodec libopus -ar 44100"_s}) {
        const FfmpegTranslator::Result result = translate(options, u"o.avi"_s, capabilities);
        QVERIFY2(result.refusal.isEmpty(), qPrintable(options + u": "_s + result.refusal));
        QVERIFY2(result.notices.isEmpty(), qPrintable(result.notices.join(u'\n')));
    }
    // The same extension is refused in refusals_data(), where the fake says it is unwritable.
    // Without an answer the request has to go through.
    QVERIFY(translate(u"-vcodec mpeg4"_s, u"o.xyz"_s, capabilities).refusal.isEmpty());
}

// The guiless form starts only a QCoreApplication, so the tests need no display. The moc file is
// included below because a Q_OBJECT class declared in a source file needs its generated code after
// the class definition.
QTEST_GUILESS_MAIN(tst_ConverterFitting)
#include "tst_ConverterFitting.moc"
