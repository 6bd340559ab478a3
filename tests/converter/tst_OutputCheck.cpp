/*
 * Makes small media files with the ffmpeg program, spoils copies of them and compares what
 * OutputCheck answers with the expected beginning of its reason. A second table compares the
 * streams that PlannedOutput derives from a plan with a written list. Streams travel through both
 * tables as short text, which filed() turns into a MediaFile and described() turns back. The
 * source files are made once, before the tests, and are shared by the rows, so damage is done to
 * copies. The last test raises a real SIGTERM in this process.
 */
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "process/BlockedStopSignals.h"
#include "run/OutputCheck.h"
#include "run/PlannedOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The check of a finished output, on files made by the real FFmpeg and
// then spoilt as a disk, a crash or a faulty muxer would spoil them; and
// what a plan sets out to write, which the check expects to find.
class tst_OutputCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnUnexpectedWarnings(); }
    // Qt Test runs this once before the test functions, and runs none of them if it fails, so they
    // may rely on the source files being there.
    void initTestCase();

    void checkedFile_data();
    void checkedFile();
    void plannedStreams_data();
    void plannedStreams();
    // Last: the stop it takes stays taken for the rest of this process.
    void stopDuringTheCheck();

private:
    bool make(const QString &name, const QStringList &arguments) const;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Holds the source files and the "checked-" copies; the directory goes with its contents when
    // the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// Length of the generated film clips and the length filed() gives by default. The sound.mp3 source
// spells out its 4 seconds itself, so the two have to change together.
constexpr double clipSeconds = 4;

// CutInHalf leaves a shorter file, while SecondHalfZeroed keeps the size and loses only the
// contents, so the size alone cannot give the second away.
enum class Damage { None, CutInHalf, SecondHalfZeroed, Fifo };

// "Video:h264,Audio:aac" as the streams of a file.
MediaFile filed(const QString &streams, double seconds = clipSeconds) {
    MediaFile file;
    // Set even when the text is empty, which gives a listed file without streams. plannedStreams()
    // skips this function for an input that could not be listed.
    file.isListed = true;
    file.seconds = seconds;
    for (const QString &stream : streams.split(u',', Qt::SkipEmptyParts)) {
        MediaStream read;
        read.kind = stream.section(u':', 0, 0).toUtf8();
        read.codec = stream.section(u':', 1, 1).toUtf8();
        // A part that is absent comes back empty from section(), so "Video:h264" is no cover and
        // "Video:mjpeg:cover" is one.
        read.isPicture = stream.section(u':', 2, 2) == u"cover"_s;
        file.streams << read;
    }
    return file;
}

// Gives kind, codec and order, but not the cover flag, so a comparison of two such texts does not
// see that flag.
QString described(const MediaFile &file) {
    QStringList streams;
    for (const MediaStream &stream : file.streams)
        streams << QString::fromUtf8(stream.kind + ':' + stream.codec);
    return streams.join(u',');
}

// Answers false as soon as one step fails, so that a row never goes on to test a file that was not
// damaged as it asked.
bool spoil(const QString &file, Damage damage) {
    QFile spoilt(file);
    // Rounds down: of 4001 bytes the first 2000 stay, and SecondHalfZeroed overwrites the
    // remaining 2001.
    const qint64 half = spoilt.size() / 2;
    switch (damage) {
    case Damage::None:
        return true;
    case Damage::CutInHalf:
        return spoilt.resize(half);
    case Damage::SecondHalfZeroed:
        // ReadWrite keeps the bytes already there; opening with WriteOnly alone would empty the
        // file and lose the first half too.
        return spoilt.open(QIODevice::ReadWrite) && spoilt.seek(half) &&
               spoilt.write(QByteArray(spoilt.size() - half, '\0')) == spoilt.size() - half;
    case Damage::Fifo:
        // The file has to go first, because mkfifo() fails on a path that exists.
        return spoilt.remove() && ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
    }
    return false;
}

// Gives two inputs, the picture as number 0 and the sound as number 1. Any input a caller adds is
// therefore number 2.
QStringList lavfiClip(double seconds) {
    const QString length = QString::number(seconds);
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc2=s=320x240:r=25:d="_s + length,
            u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=440:r=44100:d="_s + length};
}

} // namespace

void tst_OutputCheck::initTestCase() {
    QVERIFY(m_dir.isValid());
    // What the libraries say about damaged files is not this test's output.
    av_log_set_level(AV_LOG_QUIET);
    const QStringList clip = lavfiClip(clipSeconds);
    // Its index in front, as the converter writes MP4: cut short, the file
    // still says how long it is.
    QVERIFY(make(u"film.mp4"_s, clip + QStringList{u"-c:v"_s, u"libx264"_s, u"-c:a"_s, u"aac"_s,
                                                   u"-movflags"_s, u"+faststart"_s}));
    QVERIFY(make(u"film.mkv"_s, clip + QStringList{u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"aac"_s}));
    // As the MPEG profiles write it: MP2 sound, whose packets the program
    // stream's packs cut, so that a seek lands inside one.
    QVERIFY(make(u"film.mpg"_s, clip + QStringList{u"-c:v"_s, u"mpeg1video"_s, u"-c:a"_s, u"mp2"_s,
                                                   u"-f"_s, u"mpeg"_s}));
    QVERIFY(
        make(u"film.ts"_s, clip + QStringList{u"-c:v"_s, u"mpeg2video"_s, u"-c:a"_s, u"mp2"_s}));
    QVERIFY(make(u"sound.mp3"_s,
                 {u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=440:r=44100:d=4"_s, u"-c:a"_s, u"mp3"_s}));
    // Chapters that run on to a minute past four seconds of media: an MP4
    // then lasts as long as its chapters.
    QFile chapters(path(u"chapters.txt"_s));
    QVERIFY(chapters.open(QIODevice::WriteOnly));
    chapters.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=30000\ntitle=One\n"
                   "[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\ntitle=Two\n");
    // Closing writes out what QFile still buffers; FFmpeg reads this file in the next step.
    chapters.close();
    // The text file is input 2, after the clip's picture (0) and sound (1), and "-map_chapters 2"
    // takes the chapters from it. The "-map" options pick only the media inputs.
    QVERIFY(make(u"chapters.mp4"_s,
                 clip + QStringList{u"-i"_s, path(u"chapters.txt"_s), u"-map"_s, u"0"_s, u"-map"_s,
                                    u"1"_s, u"-map_chapters"_s, u"2"_s, u"-c:v"_s, u"libx264"_s,
                                    u"-c:a"_s, u"aac"_s}));
    QFile subtitles(path(u"words.srt"_s));
    QVERIFY(subtitles.open(QIODevice::WriteOnly));
    subtitles.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    subtitles.close();
    QFile text(path(u"text.mp4"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // 18 bytes a hundred times over, 1800 in all, under a name that promises an MP4. The file is
    // closed when the function returns.
    text.write(QByteArray("not a film at all\n").repeated(100));
}

bool tst_OutputCheck::make(const QString &name, const QStringList &arguments) const {
    // The output path comes last because FFmpeg applies the options before a file name to that
    // file. "-nostdin" keeps FFmpeg from waiting for the keyboard, and "-y" from asking before it
    // overwrites.
    const ProgramRun run = runProgram(u"ffmpeg"_s,
                                      QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} +
                                          arguments + QStringList{path(name)},
                                      ProgramOptions().timeout(120000));
    if (!run.succeeded())
        qWarning("%s", run.err.constData());
    return run.succeeded();
}

void tst_OutputCheck::checkedFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("written");    // the streams FFmpeg set out to write
    QTest::addColumn<QByteArray>("problem"); // how the reason begins; empty: passes

    const QString film = u"Video:h264,Audio:aac"_s;
    QTest::addRow("MP4") << u"film.mp4"_s << Damage::None << film << QByteArray();
    QTest::addRow("Matroska") << u"film.mkv"_s << Damage::None << u"Video:mpeg4,Audio:aac"_s
                              << QByteArray();
    QTest::addRow("MPEG program stream")
        << u"film.mpg"_s << Damage::None << u"Video:mpeg1video,Audio:mp2"_s << QByteArray();
    QTest::addRow("MPEG transport stream")
        << u"film.ts"_s << Damage::None << u"Video:mpeg2video,Audio:mp2"_s << QByteArray();
    QTest::addRow("sound alone") << u"sound.mp3"_s << Damage::None << u"Audio:mp3"_s
                                 << QByteArray();
    // The chapters reach 60 seconds while the expected length stays at 4, and the file must still
    // pass.
    QTest::addRow("chapters past the media's end")
        << u"chapters.mp4"_s << Damage::None << film << QByteArray();

    // Only the beginning is given, so the lengths that follow are not pinned down. "out" is the
    // name handed to OutputCheck, not the path of the checked copy.
    const QByteArray lasts = "The converted file \"out\" lasts ";
    QTest::addRow("MP4 cut short") << u"film.mp4"_s << Damage::CutInHalf << film << lasts;
    QTest::addRow("Matroska cut short") << u"film.mkv"_s << Damage::CutInHalf << film << lasts;
    QTest::addRow("MPEG cut short") << u"film.mpg"_s << Damage::CutInHalf << film << lasts;
    // Where the zeros are found first depends on where the reading lands.
    QTest::addRow("Matroska's second half zeroed")
        << u"film.mkv"_s << Damage::SecondHalfZeroed << film
        << QByteArray("The converted file \"out\" ");
    QTest::addRow("sound's second half zeroed")
        << u"sound.mp3"_s << Damage::SecondHalfZeroed << u"Audio:mp3"_s
        << QByteArray("The converted file \"out\" does not play: its sound does not decode");
    QTest::addRow("no media at all") << u"text.mp4"_s << Damage::None << film
                                     << QByteArray("The converted file \"out\" does not play: ");
    // The file is sound and plays, but the expectation names a picture too. The codec in the
    // reason can only come from that expectation, since the file has no video.
    QTest::addRow("a picture set out to write is missing")
        << u"sound.mp3"_s << Damage::None << film
        << QByteArray("The converted file \"out\" lacks the h264 video that FFmpeg set out to "
                      "write");
    // Nothing is expected to be written here, so the reason has to come from what the file itself
    // holds.
    QTest::addRow("subtitles alone")
        << u"words.srt"_s << Damage::None << QString()
        << QByteArray("The converted file \"out\" holds no picture and no sound");
    // A plain open of a FIFO for reading waits until someone writes to it, so a check that opened
    // this one that way would hang.
    QTest::addRow("replaced by a FIFO")
        << u"film.mp4"_s << Damage::Fifo << film
        << QByteArray("The converted file \"out\" could not be checked: it is no longer a "
                      "regular file");
}

void tst_OutputCheck::checkedFile() {
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    QFETCH(QString, written);
    QFETCH(QByteArray, problem);

    const QString checked = path(u"checked-"_s + file);
    // Several rows share a source, film.mp4 for instance, and QFile::copy() does not overwrite, so
    // the copy of an earlier row has to go first.
    QFile::remove(checked);
    QVERIFY(QFile::copy(path(file), checked));
    QVERIFY(spoil(checked, damage));
    OutputCheck::Expectation expected;
    // Input and output get the same streams and the same 4 seconds, so any difference found comes
    // from the file on disk.
    expected.input = filed(written);
    expected.written = filed(written);
    int stops = 0;
    const OutputCheck check({QFile::encodeName(checked), "out", "in"}, [&stops](int) { ++stops; });
    const QByteArray found = check.problem(expected);

    // The empty case needs its own branch: every text starts with an empty one, so startsWith()
    // would pass a good file that was wrongly refused.
    QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.startsWith(problem), found.constData());
    // A damaged file is a finding, not a stop, so the stop action must not have run.
    QCOMPARE(stops, 0);
}

void tst_OutputCheck::plannedStreams_data() {
    QTest::addColumn<QString>("listing"); // the input's streams; empty: not listed
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("audioEncoder");
    QTest::addColumn<QString>("written");

    const QString film = u"Video:mpeg4,Audio:mp3,Audio:ac3,Subtitle:subrip"_s;
    // The expected text names codecs, not encoders: libx264 has to come out as h264.
    QTest::addRow("first picture and sound, encoded")
        << film << u"-map 0:V:0? -map 0:a:0? -c:v libx264 -c:a aac"_s << u"libx264"_s << u"aac"_s
        << u"Video:h264,Audio:aac"_s;
    // A copied stream keeps the input's codec. The subtitle is mapped as well but does not appear
    // among the expected streams.
    QTest::addRow("every sound track, copied")
        << film << u"-map 0:V:0 -map 0:a:0 -map 0:a:1 -map 0:s:0 -c:v copy -c:a copy"_s << u"copy"_s
        << u"copy"_s << u"Video:mpeg4,Audio:mp3,Audio:ac3"_s;
    // "-vn" wins over the "-map" that picks the picture.
    QTest::addRow("a sound file leaves the picture out")
        << film << u"-map 0:V:0? -map 0:a:0? -vn -c:a flac"_s << QString() << u"flac"_s
        << u"Audio:flac"_s;
    QTest::addRow("a picture file leaves the sound out")
        << film << u"-map 0:V:0? -map 0:a:0? -c:v mjpeg -an"_s << u"mjpeg"_s << QString()
        << u"Video:mjpeg"_s;
    QTest::addRow("an input without sound")
        << u"Video:h264"_s << u"-map 0:V:0? -map 0:a:0? -c:v mpeg4"_s << u"mpeg4"_s << QString()
        << u"Video:mpeg4"_s;
    // In FFmpeg "v" matches cover pictures and "V" does not. The cover is mapped and copied here,
    // yet only the sound is expected.
    QTest::addRow("a cover picture is no picture stream")
        << u"Audio:flac,Video:mjpeg:cover"_s << u"-map 0:a:0 -map 0:v:0 -c:a aac -c:v:0 copy"_s
        << QString() << u"aac"_s << u"Audio:aac"_s;
    // Neither encoder is named, so the codecs have to follow from "-f mpeg".
    QTest::addRow("the container's own codecs")
        << u"Video:h264,Audio:aac"_s << u"-map 0:V:0? -map 0:a:0? -f mpeg"_s << QString()
        << QString() << u"Video:mpeg1video,Audio:mp2"_s;
    QTest::addRow("an input that could not be listed")
        << QString() << u"-map 0:V:0? -map 0:a:0?"_s << QString() << QString() << QString();
}

void tst_OutputCheck::plannedStreams() {
    QFETCH(QString, listing);
    QFETCH(QString, options);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, audioEncoder);
    QFETCH(QString, written);

    FfmpegTranslator::Result plan;
    if (!listing.isEmpty())
        plan.listing = filed(listing);
    // Splits at single spaces, so a row's options can hold no quoted argument and no double space.
    plan.options = options.split(u' ');
    plan.videoEncoder = videoEncoder;
    plan.audioEncoder = audioEncoder;
    QCOMPARE(described(PlannedOutput::streams(plan)), written);
}

// A stop signal that arrives while the file is read ends the reading: the
// check says so and runs its stop action, which removes the file.
void tst_OutputCheck::stopDuringTheCheck() {
    // Has to come before raise(): by default SIGTERM ends the process, whereas a blocked signal
    // stays pending until it is taken.
    BlockedStopSignals::block();
    QCOMPARE(::raise(SIGTERM), 0);
    int stoppedBy = 0;
    const QByteArray file = QFile::encodeName(path(u"film.mp4"_s));
    // This action only notes the signal and removes nothing, so the shared film.mp4 can be checked
    // without a copy.
    const OutputCheck check({file, "out", "in"}, [&stoppedBy](int signal) { stoppedBy = signal; });
    OutputCheck::Expectation expected;
    expected.input = filed(u"Video:h264,Audio:aac"_s);
    expected.written = expected.input;

    QCOMPARE(check.problem(expected),
             QByteArray("The converted file \"out\" was not checked: the conversion was stopped"));
    QCOMPARE(stoppedBy, SIGTERM);
}

QTEST_GUILESS_MAIN(tst_OutputCheck)
#include "tst_OutputCheck.moc"
