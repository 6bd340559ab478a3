#include "AdapterHarness.h"
#include "FfmpegWrapper.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "plan/PictureMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// A small file of huge pictures must not take the machine's memory: the
// converter refuses a picture larger than this machine converts before
// FFmpeg opens the input, for a conversion and an estimate alike, and holds
// FFmpeg to the same limit for a picture it could not size (read from a
// FIFO). An 8K picture still converts. The pictures are black and white,
// so the files stay a few kilobytes.
class tst_PictureMemory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void limitAdmitsEightK();
    void hugePicturesAreRefusedBeforeFfmpeg_data();
    void hugePicturesAreRefusedBeforeFfmpeg();
    void ffmpegKeepsTheLimitForAPictureNotSized();
    void eightKPictureConverts();

private:
    QString work(const QString &name) const { return m_work.filePath(name); }
    // The FFmpeg runs that named the input, one line of arguments each.
    QStringList inputRuns() const;
    AdapterHarness::RawRun convert(const QList<QByteArray> &arguments) const;

    QTemporaryDir m_work;
    QString m_ffmpeg;
};

namespace {

constexpr int hugeSide = 16000;

// `count` black pictures in Matroska.
bool makePictures(const QString &path, int width, int height, int count) {
    return runProgram(u"ffmpeg"_s,
                      {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                       u"color=size=%1x%2:rate=5"_s.arg(width).arg(height), u"-frames:v"_s,
                       QString::number(count), u"-c:v"_s, u"png"_s, u"-pix_fmt"_s, u"monob"_s,
                       path})
        .succeeded();
}

// FFmpeg's run decodes the input with the converter's limit: -max_pixels
// is an option of the input, before "-i".
bool limitsTheInput(const QString &run) {
    const QStringList arguments = run.split(u' ');
    const qsizetype limit = arguments.indexOf(u"-max_pixels"_s);
    return limit >= 0 && limit + 1 < arguments.size() &&
           arguments.at(limit + 1) == QString::number(PictureMemory::maxPixels()) &&
           limit < arguments.indexOf(u"-i"_s);
}

// The legacy line of "MP4 (H.264 + AAC)".
QList<QByteArray> mp4Line(const QString &input, const QString &output) {
    return {"-i",      QFile::encodeName(input),
            "-y",      "-vcodec",
            "libx264", "-qscale",
            "21",      "-acodec",
            "aac",     "-ab",
            "160k",    "-audio",
            "all",     "-subtitles",
            "all",     QFile::encodeName(output)};
}

} // namespace

void tst_PictureMemory::initTestCase() {
    QVERIFY(m_work.isValid());
    QVERIFY(makePictures(work(u"huge.mkv"_s), hugeSide, hugeSide, 2));
    QVERIFY(makePictures(work(u"eight-k.mkv"_s), 7680, 4320, 1));
    m_ffmpeg = work(u"recording-ffmpeg"_s);
    const QByteArray folder = QFile::encodeName(m_work.path());
    const QByteArray log = QFile::encodeName(work(u"runs"_s));
    QVERIFY(writeFfmpegWrapper(m_ffmpeg, [&folder, &log](const QByteArray &ffmpeg) -> QByteArray {
        return "case \"$*\" in *" + folder + "/*) echo \"$*\" >> '" + log + "';; esac\nexec " +
               ffmpeg + " \"$@\"\n";
    }));
}

void tst_PictureMemory::init() {
    failOnUnexpectedWarnings();
    QFile::remove(work(u"runs"_s));
    QDir(work(u"out"_s)).removeRecursively();
    QVERIFY(QDir().mkpath(work(u"out"_s)));
}

QStringList tst_PictureMemory::inputRuns() const {
    QFile file(work(u"runs"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

AdapterHarness::RawRun tst_PictureMemory::convert(const QList<QByteArray> &arguments) const {
    AdapterHarness::RawOptions how;
    how.environment.insert(u"TRELLIN_FFMPEG"_s, m_ffmpeg);
    return AdapterHarness::runAdapterRaw(arguments, how);
}

void tst_PictureMemory::limitAdmitsEightK() {
    QVERIFY(PictureMemory::maxPixels() >= 8192 * 4320);
    QVERIFY(PictureMemory::maxPixels() <= std::numeric_limits<int>::max());
    QCOMPARE(PictureMemory::inputOptions(),
             QStringList({u"-max_pixels"_s, QString::number(PictureMemory::maxPixels())}));
}

void tst_PictureMemory::hugePicturesAreRefusedBeforeFfmpeg_data() {
    QTest::addColumn<bool>("estimating");

    QTest::addRow("conversion") << false;
    QTest::addRow("estimate") << true;
}

void tst_PictureMemory::hugePicturesAreRefusedBeforeFfmpeg() {
    QFETCH(bool, estimating);
    if (PictureMemory::maxPixels() >= qint64(hugeSide) * hugeSide)
        QSKIP("this machine's memory holds even the largest pictures FFmpeg decodes");

    QList<QByteArray> arguments = mp4Line(work(u"huge.mkv"_s), work(u"out/huge.mp4"_s));
    if (estimating)
        arguments.prepend("--estimate");
    const AdapterHarness::RawRun run = convert(arguments);

    QVERIFY(run.exited);
    QCOMPARE(run.exitCode, 1);
    const QByteArray expected =
        "huge.mkv has pictures of 16000x16000, larger than this computer "
        "converts (at most " +
        QByteArray::number(double(PictureMemory::maxPixels()) / 1e6, 'f', 1) +
        " million pixels a picture)";
    QCOMPARE(run.lastLine(), expected);
    QCOMPARE(inputRuns(), QStringList());
    QVERIFY(AdapterHarness::rawEntries(QFile::encodeName(work(u"out"_s))).isEmpty());
}

// A FIFO is not read ahead, so its pictures reach FFmpeg unsized; FFmpeg's
// decoder then refuses them. Decoded, the two pictures took over 5 GB.
void tst_PictureMemory::ffmpegKeepsTheLimitForAPictureNotSized() {
    const QByteArray fifo = QFile::encodeName(work(u"pictures.fifo"_s));
    QFile::remove(QFile::decodeName(fifo));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QProcess writer;
    writer.start(u"sh"_s, {u"-c"_s, u"exec cat \"$1\" > \"$2\""_s, u"sh"_s, work(u"huge.mkv"_s),
                           QFile::decodeName(fifo)});
    QVERIFY(writer.waitForStarted());

    const AdapterHarness::RawRun run =
        convert(mp4Line(QFile::decodeName(fifo), work(u"out/fifo.mp4"_s)));
    writer.kill();
    writer.waitForFinished();

    QVERIFY(run.exited);
    QCOMPARE(run.exitCode, 1);
    const QStringList runs = inputRuns();
    QCOMPARE(runs.size(), 1);
    QVERIFY2(limitsTheInput(runs.first()), qPrintable(runs.first()));
#ifdef __SANITIZE_ADDRESS__
    constexpr long rssLimitKb = 2 * 1024 * 1024;
#else
    constexpr long rssLimitKb = 1024 * 1024;
#endif
    QVERIFY2(run.maxRssKb < rssLimitKb, QByteArray::number(qlonglong(run.maxRssKb)).constData());
    QVERIFY(AdapterHarness::rawEntries(QFile::encodeName(work(u"out"_s))).isEmpty());
}

void tst_PictureMemory::eightKPictureConverts() {
    const QString output = work(u"out/eight-k.mp4"_s);
    const AdapterHarness::RawRun run = convert(mp4Line(work(u"eight-k.mkv"_s), output));

    QVERIFY2(run.exited && run.exitCode == 0, run.output.right(2000).constData());
    QVERIFY(QFileInfo(output).size() > 0);
    const QStringList runs = inputRuns();
    QCOMPARE(runs.size(), 1);
    QVERIFY2(limitsTheInput(runs.first()), qPrintable(runs.first()));
}

QTEST_GUILESS_MAIN(tst_PictureMemory)
#include "tst_PictureMemory.moc"
