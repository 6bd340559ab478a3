/*
 * Tests how a size limit and a length become rates, or a refusal, without running FFmpeg. Most
 * rows start from the request phoneVideo builds and change a field or two, so that a differing
 * result can be traced to that change. rule and refusals hand the request to SizeBudget::plan and
 * read the budget, while lengthWords checks the wording of lengths alone. sizedSound goes the
 * longer way, from a parsed command line and a described film through SizedTranslation, and reads
 * the result from the notice and the options.
 */
#include "StrictWarnings.h"
#include "capabilities/FfmpegCapabilities.h"
#include "plan/ContractCommandLine.h"
#include "plan/SizeBudget.h"
#include "plan/SizedTranslation.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Has to stand before the first addColumn or QFETCH of this type, since the macro specializes a
// template they use.
Q_DECLARE_METATYPE(SizeBudget::Request)

// The size rule: a size and a length give the rates, the picture's size
// and frame rate and the sound's channels, or the refusal with the size
// that would do.
class tst_SizeBudget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }

    void rule_data();
    void rule();
    void refusals_data();
    void refusals();
    void lengthWords_data();
    void lengthWords();
    void sizedSound_data();
    void sizedSound();
};

namespace {

// Decimal, as in the refusals' "MB"; the row with a binary size spells out 1024 * 1024 instead.
constexpr qint64 MB = 1000 * 1000;

// The common case: 1080p at 30 frames a second with stereo sound asked at 128 kbit/s, in MP4. Rows
// that expect other sound or picture values get them from the size, the length or the field they
// change.
SizeBudget::Request phoneVideo(qint64 maxBytes, double seconds) {
    SizeBudget::Request request;
    request.maxBytes = maxBytes;
    request.seconds = seconds;
    request.picture = {1920, 1080};
    request.framesPerSecond = 30;
    request.hasSound = true;
    request.channels = 2;
    request.askedSoundKbit = 128;
    request.overhead = ContainerOverhead::of(u"mp4"_s);
    return request;
}

} // namespace

void tst_SizeBudget::rule_data() {
    QTest::addColumn<SizeBudget::Request>("request");
    // 0 means no change here, in frameRateLimit and in channels: the plan leaves the source's or
    // the profile's value alone.
    QTest::addColumn<int>("shortSide");
    QTest::addColumn<int>("frameRateLimit");
    QTest::addColumn<int>("soundKbit");
    QTest::addColumn<int>("channels");
    // The video rate is checked as a range, both ends included. For 25 MB and 40 s, 200,000,000
    // bits / 40 s is 5000 kbit/s; less 128 for sound that leaves 4872, and the container and the
    // margin bring it into 4500 to 4800.
    QTest::addColumn<int>("leastVideoKbit");
    QTest::addColumn<int>("mostVideoKbit");

    // 40 s fit in 25 MB at full size, the sound at the profile's rate.
    QTest::addRow("40 s of 1080p in 25 MB")
        << phoneVideo(25 * MB, 40) << 0 << 0 << 128 << 0 << 4500 << 4800;
    // About 1 Mbit/s: too thin for 1080 lines, enough for 720.
    QTest::addRow("3 min of 1080p in 25 MB")
        << phoneVideo(25 * MB, 180) << 720 << 0 << 96 << 0 << 900 << 1000;
    // The limit is on the shorter side, here the width, so the expected numbers equal those of the
    // landscape row.
    SizeBudget::Request portrait = phoneVideo(25 * MB, 180);
    portrait.picture = {1080, 1920};
    QTest::addRow("portrait keeps its orientation")
        << portrait << 720 << 0 << 96 << 0 << 900 << 1000;
    // Down to 360 lines, and mono sound.
    QTest::addRow("10 min of 1080p in 25 MB")
        << phoneVideo(25 * MB, 600) << 360 << 0 << 32 << 1 << 270 << 300;
    // At 1111 kbit/s in all the frame rate is halved, and the picture still steps down to 720. The
    // next request has 10,000 kbit/s and keeps its 60 frames.
    SizeBudget::Request fast = phoneVideo(25 * MB, 180);
    fast.framesPerSecond = 60;
    QTest::addRow("60 frames a second, thin: 30") << fast << 720 << 30 << 96 << 0 << 900 << 1000;
    SizeBudget::Request fastAndRich = phoneVideo(50 * MB, 40);
    fastAndRich.framesPerSecond = 60;
    QTest::addRow("60 frames a second, enough: kept")
        << fastAndRich << 0 << 0 << 128 << 0 << 9000 << 9700;
    // Never up: a small picture keeps its size, and gets no more bits than
    // it can use.
    SizeBudget::Request small = phoneVideo(25 * MB, 40);
    // The budget would leave this picture nearly 4900 kbit/s, so the upper bound of 1037 shows
    // that its small size sets the rate, not the limit.
    small.picture = {640, 360};
    QTest::addRow("small source, short") << small << 0 << 0 << 128 << 0 << 1000 << 1037;
    // The same size and length took the free picture down to 360 lines. With the size fixed
    // shortSide stays 0, but the sound still drops to 32 kbit/s in mono.
    SizeBudget::Request fixed = phoneVideo(25 * MB, 600);
    fixed.fixedSize = {320, 240};
    QTest::addRow("size fixed by the profile") << fixed << 0 << 0 << 32 << 1 << 270 << 300;
    // Only the codec factor differs from the 3-minute row: the same bits now give 540 lines
    // instead of 720.
    SizeBudget::Request older = phoneVideo(25 * MB, 180);
    older.codecFactor = SizeBudget::codecFactor(u"mpeg4"_s);
    QTest::addRow("an older codec steps down sooner")
        << older << 540 << 0 << 96 << 0 << 900 << 1000;
    SizeBudget::Request surround = phoneVideo(25 * MB, 40);
    surround.channels = 6;
    QTest::addRow("surround becomes stereo") << surround << 0 << 0 << 128 << 2 << 4500 << 4800;
    // The asked rate is a ceiling: the sound stays at 64 although 5000 kbit/s are there to share.
    SizeBudget::Request lowAsked = phoneVideo(25 * MB, 40);
    lowAsked.askedSoundKbit = 64;
    QTest::addRow("the profile's lower sound rate")
        << lowAsked << 0 << 0 << 64 << 0 << 4500 << 4900;
    // A film's two languages share the sound's part of the budget.
    SizeBudget::Request twoLanguages = phoneVideo(25 * MB, 180);
    // soundKbit is per track: 2 × 48 makes the 96 that a single track gets, so the video range is
    // unchanged.
    twoLanguages.soundTracks = 2;
    QTest::addRow("two sound tracks share the sound's part")
        << twoLanguages << 720 << 0 << 48 << 1 << 900 << 1000;
    // channels and askedSoundKbit keep their values from phoneVideo, and must count for nothing
    // once hasSound is false.
    SizeBudget::Request silent = phoneVideo(25 * MB, 180);
    silent.hasSound = false;
    QTest::addRow("no sound: all for the picture") << silent << 720 << 0 << 0 << 0 << 1000 << 1100;
    // 200,000,000 bits over 3600 s is about 55 kbit/s, which leaves room for 48 in mono.
    SizeBudget::Request soundOnly = phoneVideo(25 * MB, 3600);
    soundOnly.picture = {};
    QTest::addRow("sound only") << soundOnly << 0 << 0 << 48 << 1 << 0 << 0;
}

void tst_SizeBudget::rule() {
    QFETCH(SizeBudget::Request, request);
    QFETCH(int, shortSide);
    QFETCH(int, frameRateLimit);
    QFETCH(int, soundKbit);
    QFETCH(int, channels);
    QFETCH(int, leastVideoKbit);
    QFETCH(int, mostVideoKbit);

    const SizeBudget budget = SizeBudget::plan(request);
    // Comes first because a refused plan has no rates to compare; on failure the refusal itself is
    // printed.
    QVERIFY2(!budget.isRefused(), qPrintable(budget.refusal()));
    QCOMPARE(budget.shortSide(), shortSide);
    QCOMPARE(budget.frameRateLimit(), frameRateLimit);
    QCOMPARE(budget.soundKbit(), soundKbit);
    QCOMPARE(budget.channels(), channels);
    QVERIFY2(budget.videoKbit() >= leastVideoKbit && budget.videoKbit() <= mostVideoKbit,
             qPrintable(QString::number(budget.videoKbit())));
    // What the plan aims at fits, with the margin rate control needs.
    QVERIFY(budget.expectedBytes() <= qint64(request.maxBytes * SizeBudget::fill) + 1);
    // Must be above 0 for the silent row as well, so these bytes are more than the sound.
    QVERIFY(budget.otherBytes() > 0 && budget.otherBytes() <= budget.expectedBytes());
}

void tst_SizeBudget::refusals_data() {
    QTest::addColumn<SizeBudget::Request>("request");
    QTest::addColumn<QString>("refusal");

    // 80,000,000 bits over 7200 s is 11 kbit/s, less than the sound alone takes. The picture's
    // share is then given as 0, not as a negative rate.
    QTest::addRow("2 hours in 10 MB")
        << phoneVideo(10 * MB, 7200)
        << u"A 2-hour video cannot fit in 10 MB: the picture would get 0 kbit/s. Choose at least "
           u"140 MB, or a shorter part."_s;
    // 133 kbit/s in all leave the picture 89: a rate above 0 is refused too when it is too low.
    QTest::addRow("60 minutes in 60 MB")
        << phoneVideo(60 * MB, 3600)
        << u"A 60-minute video cannot fit in 60 MB: the picture would get 89 kbit/s. Choose "
           u"at least 68 MB, or a shorter part."_s;
    // 8,388,608 bytes are named "8 MiB", while the size advised stays decimal.
    SizeBudget::Request binary = phoneVideo(8 * 1024 * 1024, 1800);
    QTest::addRow("a binary size is named as such")
        << binary
        << u"A 30-minute video cannot fit in 8 MiB: the picture would get 0 kbit/s. Choose at "
           u"least 34 MB, or a shorter part."_s;
    // At 640x480 the advice is 14 MB for 10 minutes, 1.4 MB a minute; the 60-minute row, free to
    // shrink its picture, needs about 1.13.
    SizeBudget::Request fixed = phoneVideo(1 * MB, 600);
    fixed.fixedSize = {640, 480};
    QTest::addRow("a fixed size is not stepped down")
        << fixed
        << u"A 10-minute video cannot fit in 1 MB: the picture would get 0 kbit/s. Choose at "
           u"least 14 MB, or a shorter part."_s;
    // Without a picture the text speaks of a recording and of the sound's rate.
    SizeBudget::Request soundOnly = phoneVideo(100 * 1000, 3600);
    soundOnly.picture = {};
    QTest::addRow("sound only")
        << soundOnly
        << u"A 60-minute recording cannot fit in 100 kB: the sound would get 0 kbit/s. "
           u"Choose at least 18 MB, or a shorter part."_s;
    // A negative length stands for an unknown one; no size can be advised from it.
    QTest::addRow("unknown length")
        << phoneVideo(10 * MB, -1)
        << u"Its length is unknown, so the rates that fit cannot be worked out."_s;
}

void tst_SizeBudget::refusals() {
    QFETCH(SizeBudget::Request, request);
    QFETCH(QString, refusal);
    const SizeBudget budget = SizeBudget::plan(request);
    QCOMPARE(budget.refusal(), refusal);
    // Holds even where the text names a rate, such as 89 kbit/s, so a refused plan gives callers
    // no video rate to use.
    QCOMPARE(budget.videoKbit(), 0);
}

void tst_SizeBudget::lengthWords_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("words");
    QTest::addRow("seconds") << 40.2 << u"a 40-second video"_s;
    // The article follows the number as spoken: eleven, eight and eighty-nine take "an".
    QTest::addRow("an eleven") << 11.0 << u"an 11-second video"_s;
    QTest::addRow("minutes") << 8.0 * 60 << u"an 8-minute video"_s;
    QTest::addRow("almost ninety minutes") << 89.0 * 60 << u"an 89-minute video"_s;
    QTest::addRow("hours") << 7200.0 << u"a 2-hour video"_s;
    // 5400 / 3600 = 1.5. The row of 89 minutes is still told in minutes, so hours begin somewhere
    // after 5340 s and by 5400 s.
    QTest::addRow("half hours") << 5400.0 << u"a 1.5-hour video"_s;
}

void tst_SizeBudget::lengthWords() {
    QFETCH(double, seconds);
    QFETCH(QString, words);
    QCOMPARE(SizeBudget::lengthWords(seconds), words);
}

namespace {

// Three minutes of 1080p with these sound tracks: 25 MB leave it about
// 100 kbit/s of sound.
MediaFile filmWithSounds(const QList<QByteArray> &layouts) {
    MediaFile film;
    film.isListed = true;
    film.seconds = 180;
    MediaStream picture;
    picture.kind = "Video";
    picture.width = 1920;
    picture.height = 1080;
    picture.framesPerSecond = 30;
    film.streams << picture;
    for (const QByteArray &layout : layouts) {
        MediaStream sound;
        sound.kind = "Audio";
        sound.channelLayout = layout;
        // Counts only where the sound is copied: two tracks make 2 × 64 = 128 kbit/s. Encoded
        // tracks get 96 or 48 from the budget instead.
        sound.kbitPerSecond = 64;
        film.streams << sound;
    }
    return film;
}

} // namespace

// The sized plan takes the sound's channels from the source's layout as
// FFmpeg lists it, and shares the sound's bits among the tracks it keeps.
void tst_SizeBudget::sizedSound_data() {
    QTest::addColumn<QList<QByteArray>>("layouts");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("channels"); // the -ac given, if any

    const QStringList encoded = {u"-acodec"_s, u"aac"_s};
    QTest::addRow("stereo") << QList<QByteArray>{"stereo"} << encoded << u"sound at 96 kbit/s"_s
                            << QString();
    // With no layout to go by, no -ac is given and the rate is that of stereo.
    QTest::addRow("unknown layout")
        << QList<QByteArray>{""} << encoded << u"sound at 96 kbit/s"_s << QString();
    QTest::addRow("5.1") << QList<QByteArray>{"5.1(side)"} << encoded << u"sound at 96 kbit/s"_s
                         << u"2"_s;
    // Here the number of channels stands in the text itself, while "cube" below holds no digit and
    // must be known by name.
    QTest::addRow("counted channels") << QList<QByteArray>{"3 channels (FL+FR+LFE)"} << encoded
                                      << u"sound at 96 kbit/s"_s << u"2"_s;
    QTest::addRow("cube") << QList<QByteArray>{"cube"} << encoded << u"sound at 96 kbit/s"_s
                          << u"2"_s;
    // Without "-audio all" only one track is kept, so it has the full 96 kbit/s to itself.
    QTest::addRow("the first of two tracks")
        << QList<QByteArray>{"stereo", "stereo"} << encoded << u"sound at 96 kbit/s"_s << QString();
    QTest::addRow("two tracks kept share the sound")
        << QList<QByteArray>{"stereo", "stereo"} << encoded + QStringList{u"-audio"_s, u"all"_s}
        << u"sound at 48 kbit/s in mono"_s << u"1"_s;
    // Copied sound is not encoded, so it can be neither thinned nor mixed down: no -ac is
    // expected.
    QTest::addRow("two copied tracks counted at their rates")
        << QList<QByteArray>{"stereo", "stereo"}
        << QStringList{u"-acodec"_s, u"copy"_s, u"-audio"_s, u"all"_s} << u"sound at 128 kbit/s"_s
        << QString();
}

void tst_SizeBudget::sizedSound() {
    QFETCH(QList<QByteArray>, layouts);
    QFETCH(QStringList, options);
    QFETCH(QString, sound);
    QFETCH(QString, channels);

    const ContractCommandLine line = ContractCommandLine::parse(
        QStringList{u"-i"_s, u"in.mkv"_s, u"-vcodec"_s, u"mpeg4"_s, u"-maxsize"_s, u"25M"_s} +
        options + QStringList{u"out.mkv"_s});
    // Answers any arguments with empty text, so no program is started.
    FfmpegCapabilities capabilities([](const QStringList &) { return QString(); });
    const FfmpegTranslator::Result sized =
        SizedTranslation::translate(line, capabilities, filmWithSounds(layouts), "in.mkv");
    QVERIFY2(sized.refusal.isEmpty(), qPrintable(sized.refusal));
    // The optional ending makes the match take in "in mono", so a row that expects stereo fails if
    // the notice says mono.
    static const QRegularExpression soundPart(u"sound at \\d+ kbit/s(?: in mono)?"_s);
    // value(0) gives an empty string when there are no notices, which fails the comparison instead
    // of reading past the list.
    QCOMPARE(soundPart.match(sized.notices.value(0)).captured(0), sound);
    const qsizetype given = sized.options.indexOf(u"-ac"_s);
    QCOMPARE(given >= 0 ? sized.options.value(given + 1) : QString(), channels);
}

QTEST_APPLESS_MAIN(tst_SizeBudget)
#include "tst_SizeBudget.moc"
