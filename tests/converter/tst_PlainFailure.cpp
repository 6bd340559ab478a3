/*
 * Runs the converter on inputs that cannot be converted as asked and compares the end of its
 * output with the expected words. Each row of failures_data() names a kind of input, which
 * makeFixture() builds in a shared temporary directory. failures() then hands that input to the
 * converter with the row's options and looks at the exit code, the last line and the line before
 * it. A row can also name an encoder to do without, and the run is then pointed at another ffmpeg
 * through its environment.
 */
#include "AdapterHarness.h"
#include "FfmpegLacking.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The common failures of an input end in plain words, with FFmpeg's own line
// said just before them for whoever wants it. Real FFmpeg on small files
// made here.
class tst_PlainFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { failOnUnexpectedWarnings(); }

    void failures_data();
    void failures();

private:
    // Answers an empty path when the input could not be made. A kind that matches no branch is
    // made as a cut AVI, so the texts here and in failures_data() have to agree letter for letter.
    QString makeFixture(const QString &kind);

    // Shared by the rows: two of them ask for "video only" and make holiday.mp4 again under the
    // same name.
    QTemporaryDir m_dir;
};

namespace {

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file shorter than the count gives all the bytes it has.
QByteArray firstBytes(const QString &path, qint64 count) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

} // namespace

void tst_PlainFailure::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Checked once here, so that a converter that was not built shows as such and not as a failure
    // of every row.
    QVERIFY(QFile::exists(AdapterHarness::adapterPath()));
}

// Makes the input of one row and answers its path.
QString tst_PlainFailure::makeFixture(const QString &kind) {
    TestClipSpec spec;
    spec.size = u"64x48"_s;
    spec.seconds = 1;
    if (kind == u"video only"_s) {
        spec.extraArguments = {u"-an"_s};
        // The file names chosen in this function are part of the last lines that failures_data()
        // expects, so the two change together.
        const QString path = m_dir.filePath(u"holiday.mp4"_s);
        return makeTestClip(path, spec) ? path : QString();
    }
    if (kind == u"sound only"_s) {
        spec.extraArguments = {u"-vn"_s};
        const QString path = m_dir.filePath(u"tone.wav"_s);
        return makeTestClip(path, spec) ? path : QString();
    }
    if (kind == u"picture"_s) {
        spec.videoCodec = u"png"_s;
        // One frame, and "-update 1" tells FFmpeg's image writer that the name is a single file
        // and not the pattern of a numbered series.
        spec.extraArguments = {u"-an"_s, u"-frames:v"_s, u"1"_s, u"-update"_s, u"1"_s};
        const QString path = m_dir.filePath(u"photo.png"_s);
        return makeTestClip(path, spec) ? path : QString();
    }
    if (kind == u"text"_s) {
        const QString path = m_dir.filePath(u"notes.mp4"_s);
        // Plain text under an MP4 name: the expected words call it no media file, where the cut
        // files below are called damaged.
        return writeFile(path, "Shopping list: bread, milk, tea\n") ? path : QString();
    }
    // The beginning of a real file, as a broken download leaves it.
    const bool mp4 = kind == u"cut MP4"_s;
    const QString whole = m_dir.filePath(mp4 ? u"whole.mp4"_s : u"whole.avi"_s);
    // The sound codec follows the container: AAC for the MP4, plain PCM for the AVI.
    spec.audioCodec = mp4 ? u"aac"_s : u"pcm_s16le"_s;
    if (!makeTestClip(whole, spec))
        return {};
    const QString path = m_dir.filePath(mp4 ? u"cut.mp4"_s : u"cut.avi"_s);
    // Keeps the first 4000 bytes of the MP4 or 3000 of the AVI. The front holds the container's
    // signature, and the rows expect the converter to name the container.
    return writeFile(path, firstBytes(whole, mp4 ? 4000 : 3000)) ? path : QString();
}

void tst_PlainFailure::failures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("lacking"); // an encoder this FFmpeg is made to lack
    QTest::addColumn<QString>("words");   // the run's last line
    QTest::addColumn<QString>("ffmpeg");  // part of FFmpeg's line before it, or empty

    const QString mp3Sound = u"-f mp3 -ab 128k -ar 44100 -ac 2"_s;
    QTest::addRow("no sound for a sound profile")
        << u"video only"_s << mp3Sound << u"out.mp3"_s << QString()
        << u"holiday.mp4 has no sound to convert"_s << u"does not contain any stream"_s;
    // Same options and same FFmpeg line as the row above; only the words differ, as they also say
    // what the input is.
    QTest::addRow("a picture for a sound profile")
        << u"picture"_s << mp3Sound << u"out.mp3"_s << QString()
        << u"photo.png has no sound to convert: it is a PNG picture"_s
        << u"does not contain any stream"_s;
    QTest::addRow("no picture for a video profile")
        << u"sound only"_s << u"-vcodec mpeg1video -b 360k"_s << u"out.m1v"_s << QString()
        << u"tone.wav has no picture to convert"_s << u"does not contain any stream"_s;
    QTest::addRow("a file FFmpeg cannot read")
        << u"text"_s << u"-vcodec mpeg4 -acodec mp2"_s << u"out.avi"_s << QString()
        << u"notes.mp4 is not a media file FFmpeg can read"_s
        << u"Invalid data found when processing input"_s;
    QTest::addRow("a damaged AVI")
        << u"cut AVI"_s << u"-vcodec mpeg4 -acodec mp2"_s << u"out.avi"_s << QString()
        << u"cut.avi is damaged: it looks like an AVI file, but FFmpeg cannot read it"_s
        << u"Invalid data found when processing input"_s;
    QTest::addRow("a damaged MP4")
        << u"cut MP4"_s << u"-vcodec mpeg4 -acodec mp2"_s << u"out.avi"_s << QString()
        << u"cut.mp4 is damaged: it looks like an MP4 or QuickTime file, but FFmpeg cannot read "
           u"it"_s
        << u"Invalid data found when processing input"_s;
    // Refused before FFmpeg starts, from FFmpeg's own list of encoders.
    QTest::addRow("a missing encoder")
        << u"video only"_s << u"-vcodec libsvtav1 -acodec libopus"_s << u"out.webm"_s
        << u"libsvtav1"_s
        << u"This FFmpeg has no libsvtav1 video encoder. Choose another video codec, for "
           u"example vp9."_s
        << QString();
}

void tst_PlainFailure::failures() {
    QFETCH(QString, fixture);
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QString, lacking);
    QFETCH(QString, words);
    QFETCH(QString, ffmpeg);

    const QString input = makeFixture(fixture);
    QVERIFY2(!input.isEmpty(), qPrintable(fixture));
    // Starts from this process's own environment, so that the run keeps its PATH and other
    // settings and differs only in the variable set below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!lacking.isEmpty()) {
        const QString standIn = m_dir.filePath(u"ffmpeg-lacking"_s);
        QVERIFY(writeFfmpegLacking(standIn, lacking));
        environment.insert(u"TRELLIN_FFMPEG"_s, standIn);
    }
    // A new directory for each row, so a file found in it afterwards can only come from this run.
    QTemporaryDir out;
    // The options are split at single spaces, so none of them can contain one. The input goes in
    // front and the output last.
    const AdapterHarness::Run run =
        AdapterHarness::runAdapter(QStringList{u"-i"_s, input, u"-y"_s} + options.split(u' ') +
                                       QStringList{out.filePath(output)},
                                   environment);
    QVERIFY2(run.exitCode != 0, qPrintable(run.output));
    QCOMPARE(run.lastLine(), words);
    // Blank lines are dropped, so they cannot come between the last line and the one before it.
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    // With five lines this is index 3. With a single line it is empty, and a row that expects
    // FFmpeg's line then fails below.
    const QString before = lines.size() > 1 ? lines.at(lines.size() - 2) : QString();
    // The converter refuses such a row by itself, so FFmpeg must not be quoted anywhere in the
    // output. The row ends here, before the look for a leftover file.
    if (ffmpeg.isEmpty()) {
        QVERIFY2(!run.output.contains(u"FFmpeg said:"_s), qPrintable(run.output));
        return;
    }
    QVERIFY2(before.startsWith(u"avformat.dll: FFmpeg said: "_s) && before.contains(ffmpeg),
             qPrintable(run.output));
    // A failed conversion must not leave an output behind, not even a partial one.
    QVERIFY(!QFile::exists(out.filePath(output)));
}

QTEST_GUILESS_MAIN(tst_PlainFailure)
#include "tst_PlainFailure.moc"
