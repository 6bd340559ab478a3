/*
 * Runs the adapter program on small generated inputs and judges it by its exit code, its last line
 * of output and what it leaves in the output folder. Each data function supplies rows of playlist
 * text or name prefixes; the matching test writes or picks the input, runs the adapter and
 * compares. All tests share one temporary folder, whose input and output parts init() rebuilds
 * before each row, so no row depends on files from another. FFmpeg itself makes the sounds and
 * pictures, and their lengths and widths tell the sources apart.
 */
#include "AdapterHarness.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// What FFmpeg is allowed to read for an input: an input that claims to be a
// video but is a playlist or a script is refused before FFmpeg starts, and a
// playlist given on purpose reaches only the files beside it or below it.
// A private recording beside the input folder stands for what must never
// come through.
class tst_ConverterInputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void inputsThatPointElsewhereAreRefused_data();
    void inputsThatPointElsewhereAreRefused();
    void playlistsGivenOnPurposeConvert_data();
    void playlistsGivenOnPurposeConvert();
    void inputNamesWithProtocols_data();
    void inputNamesWithProtocols();
    void numberedPictureNameReadsOnlyItself();

private:
    QString inputPath(const QString &name) const { return m_work.filePath(u"in/"_s + name); }
    QByteArray withPlaceholders(QByteArray text) const;

    // Holds the folders "in" and "out" with private.mp3 beside them, so from "in" the recording is
    // ../private.mp3. The directory and its contents are deleted when the test object is
    // destroyed.
    QTemporaryDir m_work;
};

namespace {

const QByteArray precious = QByteArray("precious bytes that must survive ").repeated(100);

// The fixed options come first: FFmpeg must not wait for keyboard input or ask before overwriting,
// since nobody is there to answer.
bool ffmpeg(const QStringList &arguments) {
    return runProgram(u"ffmpeg"_s,
                      QStringList{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s} + arguments)
        .succeeded();
}

// A short write counts as failure too, because write() returns the number of bytes taken, or -1.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives an empty array, just like an empty file. The comparison with
// the non-empty precious bytes therefore also fails when the destination is gone.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Entries are separated by single spaces, so an entry can't contain one itself. Paths that might
// hold spaces go in as PRIVATE and are filled in after the split.
QByteArray hls(const QByteArray &entries) {
    QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n";
    for (const QByteArray &entry : entries.split(' '))
        text += "#EXTINF:1.0,\n" + entry + '\n';
    return text + "#EXT-X-ENDLIST\n";
}

QByteArray ffconcat(const QByteArray &entries) {
    QByteArray text = "ffconcat version 1.0\n";
    for (const QByteArray &entry : entries.split(' '))
        text += "file '" + entry + "'\n";
    return text;
}

// The duration arrives as a JSON string, hence the detour through toString(). A missing value ends
// up as 0.
double durationOf(const QJsonObject &probed) {
    return probed.value(u"format"_s).toObject().value(u"duration"_s).toString().toDouble();
}

} // namespace

void tst_ConverterInputs::initTestCase() {
    QVERIFY(m_work.isValid());
    QVERIFY(QFile::exists(AdapterHarness::adapterPath()));
}

// Fresh every time: the input folder with a segment below it, and the
// private recording beside it. Each sound has its own length, so that an
// output shows which one it holds.
void tst_ConverterInputs::init() {
    failOnUnexpectedWarnings();
    for (const QString &folder : {u"in"_s, u"out"_s})
        QVERIFY(QDir(m_work.filePath(folder)).removeRecursively());
    QVERIFY(QDir().mkpath(inputPath(u"sub"_s)) && QDir().mkpath(m_work.filePath(u"out"_s)));
    const QString privateFile = m_work.filePath(u"private.mp3"_s);
    // The recording lies outside both folders that are cleared, so it is encoded once and kept for
    // the later rows.
    if (!QFile::exists(privateFile))
        QVERIFY(ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=300:d=3"_s, privateFile}));
    QVERIFY(
        ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=500:d=1"_s, inputPath(u"sub/seg.mp3"_s)}));
}

// PRIVATE stands for the private recording's absolute path.
QByteArray tst_ConverterInputs::withPlaceholders(QByteArray text) const {
    // The path is encoded as file names are on disk, since the text becomes the bytes of a
    // playlist. Text without the placeholder comes back unchanged.
    return text.replace("PRIVATE", QFile::encodeName(m_work.filePath(u"private.mp3"_s)));
}

// Qt Test calls this before init() runs for the rows, so it may use paths in the work folder but
// not count on files there.
void tst_ConverterInputs::inputsThatPointElsewhereAreRefused_data() {
    QTest::addColumn<QString>("input"); // in the input folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("lastLine");

    const QString notAVideo =
        u"clip.avi is not a video: it is a playlist that points to other files"_s;
    QTest::addRow("HLS named clip.avi, by file:// URL")
        << u"clip.avi"_s << hls("file://PRIVATE") << notAVideo;
    QTest::addRow("HLS named clip.avi, by ../")
        << u"clip.avi"_s << hls("../private.mp3") << notAVideo;
    QTest::addRow("HLS named clip.avi, by absolute path")
        << u"clip.avi"_s << hls("PRIVATE") << notAVideo;
    // Even a target below the folder is refused here: the name claims a video, so it doesn't
    // matter where the playlist points.
    QTest::addRow("HLS named clip.avi, by sub-folder")
        << u"clip.avi"_s << hls("sub/seg.mp3") << notAVideo;
    QTest::addRow("ffconcat named clip.avi")
        << u"clip.avi"_s << ffconcat("sub/seg.mp3") << notAVideo;
    QTest::addRow("HLS named .ffconcat")
        << u"list.ffconcat"_s << hls("sub/seg.mp3")
        << u"list.ffconcat is not a video: it is a playlist that points to other files"_s;

    const QString outside = u"list.m3u8 points to %1, outside its folder: a playlist may only "
                            u"point to files beside it or below it"_s;
    // The first entry is allowed and the second is not, so checking only the first would miss it.
    QTest::addRow("playlist on purpose, by ../")
        << u"list.m3u8"_s << hls("sub/seg.mp3 ../private.mp3") << outside.arg(u"../private.mp3"_s);
    QTest::addRow("playlist on purpose, by absolute path")
        << u"list.m3u8"_s << hls("PRIVATE")
        << outside.arg(QString::fromLocal8Bit(withPlaceholders("PRIVATE")));
    QTest::addRow("playlist on purpose, by file:// URL")
        << u"list.m3u8"_s << hls("file://PRIVATE")
        << outside.arg(QString::fromLocal8Bit(withPlaceholders("file://PRIVATE")));
    // The list itself stays within its folder; the nested playlist leaves it. From in/sub,
    // ../../private.mp3 leads to the recording, and the message names that entry though it blames
    // list.m3u8.
    QTest::addRow("playlist on purpose, by a variant playlist")
        << u"list.m3u8"_s
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\nsub/variant.m3u8\n")
        << outside.arg(u"../../private.mp3"_s);
    // The segment is allowed, so the key line put before it is the sole reason for the refusal.
    QTest::addRow("playlist on purpose, by a key URI")
        << u"list.m3u8"_s
        << hls("sub/seg.mp3")
               .replace("#EXTINF", "#EXT-X-KEY:METHOD=AES-128,URI=\"file://PRIVATE\"\n#EXTINF")
        << outside.arg(QString::fromLocal8Bit(withPlaceholders("file://PRIVATE")));
    QTest::addRow("ffconcat on purpose, by ../")
        << u"list.ffconcat"_s << ffconcat("../private.mp3")
        << u"list.ffconcat points to ../private.mp3, outside its folder: a playlist may only "
           u"point to files beside it or below it"_s;
}

// Nothing is written: the destination keeps its bytes and the output folder
// holds nothing else.
void tst_ConverterInputs::inputsThatPointElsewhereAreRefused() {
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(QString, lastLine);

    QVERIFY(writeFile(inputPath(input), withPlaceholders(content)));
    // Written for each row, though only the variant row refers to it.
    QVERIFY(writeFile(inputPath(u"sub/variant.m3u8"_s), hls("../../private.mp3")));
    const QString destination = m_work.filePath(u"out/clip.mp4"_s);
    QVERIFY(writeFile(destination, precious));

    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, inputPath(input), u"-y"_s, destination});

    QVERIFY2(run.exitCode != 0, qPrintable(run.output));
    QCOMPARE(run.lastLine(), lastLine);
    QCOMPARE(contentOf(destination), precious);
    // Hidden entries are listed as well, so a leftover with a leading dot would be noticed.
    QCOMPARE(QDir(m_work.filePath(u"out"_s))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"clip.mp4"_s});
}

void tst_ConverterInputs::playlistsGivenOnPurposeConvert_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("content"); // empty: FFmpeg's own HLS output
    QTest::addColumn<double>("seconds");

    QTest::addRow("HLS with its segments beside it") << u"list.m3u8"_s << QByteArray() << 4.0;
    QTest::addRow("ffconcat with files below it")
        << u"list.ffconcat"_s << ffconcat("sub/seg.mp3 sub/seg.mp3") << 2.0;
}

void tst_ConverterInputs::playlistsGivenOnPurposeConvert() {
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(double, seconds);

    // A list size of 0 keeps all segments in the playlist, so the whole 4 seconds can be read
    // back.
    if (content.isEmpty())
        QVERIFY(ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=f=700:d=4"_s, u"-c:a"_s, u"aac"_s,
                        u"-f"_s, u"hls"_s, u"-hls_time"_s, u"1"_s, u"-hls_list_size"_s, u"0"_s,
                        inputPath(input)}));
    else
        QVERIFY(writeFile(inputPath(input), content));
    const QString destination = m_work.filePath(u"out/sound.wav"_s);

    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, inputPath(input), u"-y"_s, destination});

    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QJsonObject probed = probeMedia(destination);
    QVERIFY(!firstStream(probed, u"audio"_s).isEmpty());
    // The lengths are whole seconds, so half a second of tolerance allows for encoder padding yet
    // keeps them apart: the expected 2 can't be mistaken for one segment (1) or the private
    // recording (3).
    QVERIFY2(std::abs(durationOf(probed) - seconds) < 0.5,
             qPrintable(QString::number(durationOf(probed))));
}

void tst_ConverterInputs::inputNamesWithProtocols_data() {
    QTest::addColumn<QString>("prefix");   // put before the input's absolute path
    QTest::addColumn<QString>("lastLine"); // empty: converted

    QTest::addRow("file: URL") << u"file:"_s << QString();
    QTest::addRow("cache: around a file") << u"cache:"_s << QString();
    // The %1 is filled with the sound's absolute path when the row runs, because the input is the
    // prefix followed directly by that path.
    QTest::addRow("network URL")
        << u"http://127.0.0.1:9"_s
        << u"http://127.0.0.1:9%1 is not a file on this computer; only local files are "
           u"converted"_s;
}

// FFmpeg reads through the protocols a local file needs, and those the
// input's own name wraps it in; a network address is refused up front.
void tst_ConverterInputs::inputNamesWithProtocols() {
    QFETCH(QString, prefix);
    QFETCH(QString, lastLine);

    const QString sound = inputPath(u"sub/seg.mp3"_s);
    const QString destination = m_work.filePath(u"out/sound.wav"_s);
    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, prefix + sound, u"-y"_s, destination});

    if (lastLine.isEmpty()) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY(!firstStream(probeMedia(destination), u"audio"_s).isEmpty());
    } else {
        QVERIFY(run.exitCode != 0);
        QCOMPARE(run.lastLine(), lastLine.arg(sound));
        // init() emptied the output folder, so a file here could only come from this run.
        QVERIFY(!QFile::exists(destination));
    }
}

// FFmpeg reads a picture whose name holds a number pattern as a numbered
// series of other files; the named picture alone is converted.
void tst_ConverterInputs::numberedPictureNameReadsOnlyItself() {
    const QString named = inputPath(u"pic%d.png"_s);
    // With -update 1 FFmpeg takes the output name literally; otherwise %d would be replaced by a
    // number and the file would be pic1.png.
    QVERIFY(ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=red:s=64x48"_s, u"-frames:v"_s, u"1"_s,
                    u"-update"_s, u"1"_s, named}));
    // This is the file the pattern would match. It is 96 wide against 64, so the width checked at
    // the end shows which picture was read; a missing video stream gives 0 and fails too.
    QVERIFY(ffmpeg({u"-f"_s, u"lavfi"_s, u"-i"_s, u"color=c=blue:s=96x80"_s, u"-frames:v"_s, u"1"_s,
                    inputPath(u"pic1.png"_s)}));
    const QString destination = m_work.filePath(u"out/picture.avi"_s);

    const AdapterHarness::Run run =
        AdapterHarness::runAdapter({u"-i"_s, named, u"-y"_s, destination});

    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QJsonObject video = firstStream(probeMedia(destination), u"video"_s);
    QCOMPARE(video.value(u"width"_s).toInt(), 64);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_ConverterInputs)
#include "tst_ConverterInputs.moc"
