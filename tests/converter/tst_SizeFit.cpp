#include "AdapterHarness.h"
#include "FfmpegWrapper.h"
#include "ProgramRun.h"
#include "StrictWarnings.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sched.h>

using namespace Qt::StringLiterals;

// Conversions with a size limit (-maxsize), on short clips the tests make,
// with the real FFmpeg: each file fits, the picture steps down in its own
// shape, an encoding that goes over is done again or not delivered, the
// refusal comes before anything is written, and nothing of the passes is
// left behind.
class tst_SizeFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void eachClipFitsItsSize_data();
    void eachClipFitsItsSize();
    void shortClipFitsAlikeOnFewerProcessors();
    void pictureStepsDownInItsShape_data();
    void pictureStepsDownInItsShape();
    void overshootIsEncodedAgain();
    void fileThatStaysTooLargeIsNotDelivered();
    void sizeThatCannotFitIsRefused();
    void explainShowsBothPasses();
    void stopInTheFirstPassLeavesNothing();

private:
    QString work(const QString &name) const { return m_work.filePath(name); }
    QString tmp() const { return m_work.filePath(u"tmp"_s); }
    QProcessEnvironment environment(const QString &ffmpeg = {}) const;
    AdapterHarness::Run convert(const QString &input, const QString &output, qint64 maxBytes,
                                const QString &ffmpeg = {}) const;
    QString overshootingFfmpeg(int overshoots, quint32 extraBytes) const;

    QTemporaryDir m_clips;
    QTemporaryDir m_work;
};

namespace {

// Still, noisy and fast content: what the rate control finds hardest to
// hit differs for each.
struct Clip {
    const char *name;
    const char *source;
};

constexpr Clip clips[] = {
    {"still", "smptehdbars=size=640x360:rate=30"},
    {"noisy", "testsrc=size=640x360:rate=30,noise=alls=40:allf=t"},
    {"fast", "testsrc2=size=640x360:rate=30,rotate=a=t*3:c=black,hue=H=t*4"},
};

bool makeClip(const QString &path, const QString &source, double seconds) {
    return runProgram(u"ffmpeg"_s, {u"-v"_s,
                                    u"error"_s,
                                    u"-y"_s,
                                    u"-f"_s,
                                    u"lavfi"_s,
                                    u"-i"_s,
                                    source,
                                    u"-f"_s,
                                    u"lavfi"_s,
                                    u"-i"_s,
                                    u"sine=frequency=440:sample_rate=48000"_s,
                                    u"-t"_s,
                                    QString::number(seconds),
                                    u"-c:v"_s,
                                    u"libx264"_s,
                                    u"-preset"_s,
                                    u"ultrafast"_s,
                                    u"-crf"_s,
                                    u"12"_s,
                                    u"-pix_fmt"_s,
                                    u"yuv420p"_s,
                                    u"-c:a"_s,
                                    u"aac"_s,
                                    u"-ac"_s,
                                    u"2"_s,
                                    path})
        .succeeded();
}

QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QString sizeOf(const QString &file) {
    const QJsonObject video = firstStream(probeMedia(file), u"video"_s);
    return u"%1x%2"_s.arg(video.value(u"width"_s).toInt()).arg(video.value(u"height"_s).toInt());
}

} // namespace

void tst_SizeFit::initTestCase() {
    QVERIFY(m_clips.isValid());
    for (const Clip &clip : clips)
        QVERIFY(makeClip(m_clips.filePath(QString::fromLatin1(clip.name) + u".mp4"_s),
                         QString::fromLatin1(clip.source), 3));
    QVERIFY(makeClip(m_clips.filePath(u"wide.mp4"_s), u"testsrc2=size=1280x720:rate=30"_s, 2));
    QVERIFY(makeClip(m_clips.filePath(u"tall.mp4"_s), u"testsrc2=size=720x1280:rate=30"_s, 2));
}

void tst_SizeFit::init() {
    failOnUnexpectedWarnings();
    QVERIFY(QDir(m_work.path()).removeRecursively());
    QVERIFY(QDir().mkpath(tmp()));
}

// The converter's temporary folder is the test's, so that whatever a pass
// leaves there is seen.
QProcessEnvironment tst_SizeFit::environment(const QString &ffmpeg) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TMPDIR"_s, tmp());
    if (!ffmpeg.isEmpty())
        environment.insert(u"TRELLIN_FFMPEG"_s, ffmpeg);
    return environment;
}

AdapterHarness::Run tst_SizeFit::convert(const QString &input, const QString &output,
                                         qint64 maxBytes, const QString &ffmpeg) const {
    return AdapterHarness::runAdapter({u"-i"_s, input, u"-y"_s, u"-vcodec"_s, u"libx264"_s,
                                       u"-acodec"_s, u"aac"_s, u"-ab"_s, u"128k"_s, u"-maxsize"_s,
                                       QString::number(maxBytes), output},
                                      environment(ffmpeg));
}

void tst_SizeFit::eachClipFitsItsSize_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<qint64>("maxBytes");
    for (const Clip &clip : clips) {
        // About 180 kbit/s, 400 kbit/s and more than the picture can use.
        for (const qint64 bytes : {qint64(70000), qint64(150000), qint64(2000000)})
            QTest::addRow("%s in %lld bytes", clip.name, bytes)
                << QString::fromLatin1(clip.name) << bytes;
    }
}

void tst_SizeFit::eachClipFitsItsSize() {
    QFETCH(QString, clip);
    QFETCH(qint64, maxBytes);
    const QString output = work(u"fitted.mp4"_s);
    const AdapterHarness::Run run = convert(m_clips.filePath(clip + u".mp4"_s), output, maxBytes);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output.right(2000)));
    const qint64 size = QFileInfo(output).size();
    QVERIFY2(size > 0 && size <= maxBytes, qPrintable(QString::number(size)));
    QVERIFY(run.output.contains(u"Pass 2 of 2: "_s));
    QCOMPARE(sizeOf(output), u"640x360"_s);
    QCOMPARE(entries(tmp()), QStringList());
    QCOMPARE(entries(m_work.path()), (QStringList{u"fitted.mp4"_s, u"tmp"_s}));
}

// x264 takes threads by the processors it may use, and with many threads
// for few frames it missed the size by far: a 3-second clip that fitted on
// one machine came to more than twice its size on one with four
// processors. The converter now gives a short clip the same threads on any
// machine with at least two processors, so the file is the very same.
void tst_SizeFit::shortClipFitsAlikeOnFewerProcessors() {
    cpu_set_t all;
    QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all))
            CPU_SET(cpu, &two);
    }
    const QString input = m_clips.filePath(u"noisy.mp4"_s);
    const qint64 maxBytes = 150000;
    QByteArray written[2];
    for (int run = 0; run < 2; ++run) {
        // The converter and its FFmpeg take the processors of this test.
        QCOMPARE(sched_setaffinity(0, sizeof two, run == 0 ? &all : &two), 0);
        const AdapterHarness::Run converted = convert(input, work(u"fitted.mp4"_s), maxBytes);
        QCOMPARE(sched_setaffinity(0, sizeof all, &all), 0);
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.lastLine()));
        QFile file(work(u"fitted.mp4"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        written[run] = file.readAll();
        QVERIFY2(written[run].size() <= maxBytes, qPrintable(QString::number(written[run].size())));
    }
    QVERIFY(written[0] == written[1]);
}

void tst_SizeFit::pictureStepsDownInItsShape_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("size");
    QTest::addRow("wide, enough bits") << u"wide"_s << qint64(1000000) << u"1280x720"_s;
    QTest::addRow("wide, to 540 lines") << u"wide"_s << qint64(150000) << u"960x540"_s;
    QTest::addRow("wide, to 360 lines") << u"wide"_s << qint64(60000) << u"640x360"_s;
    QTest::addRow("tall, to 360 lines") << u"tall"_s << qint64(60000) << u"360x640"_s;
}

void tst_SizeFit::pictureStepsDownInItsShape() {
    QFETCH(QString, clip);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, size);
    const QString output = work(u"fitted.mp4"_s);
    const AdapterHarness::Run run = convert(m_clips.filePath(clip + u".mp4"_s), output, maxBytes);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output.right(2000)));
    QCOMPARE(sizeOf(output), size);
    QVERIFY(QFileInfo(output).size() <= maxBytes);
}

// A stand-in FFmpeg whose first `overshoots` encodings that write the
// file come out `extraBytes` larger than FFmpeg made them: a free-space
// box after the file's last box, which players pass over. It counts them.
QString tst_SizeFit::overshootingFfmpeg(int overshoots, quint32 extraBytes) const {
    const QString path = work(u"overshooting-ffmpeg"_s);
    const QByteArray count = QFile::encodeName(work(u"encodings"_s));
    QByteArray boxSize;
    for (int shift = 24; shift >= 0; shift -= 8)
        boxSize +=
            '\\' + QByteArray::number((extraBytes >> shift) & 0xff, 8).rightJustified(3, '0');
    const bool written = writeFfmpegWrapper(path, [&](const QByteArray &ffmpeg) -> QByteArray {
        return "case \"$*\" in *.tmc*) ;; *) exec " + ffmpeg +
               " \"$@\";; esac\n"
               "n=$(( $(cat '" +
               count +
               "' 2>/dev/null || echo 0) + 1 ))\n"
               "echo $n > '" +
               count +
               "'\n"
               "[ $n -gt " +
               QByteArray::number(overshoots) + " ] && exec " + ffmpeg + " \"$@\"\n" + ffmpeg +
               " \"$@\" || exit\n"
               "for last; do :; done\n"
               "{ printf '" +
               boxSize + "free'; head -c " + QByteArray::number(extraBytes - 8) +
               " /dev/zero; } >> \"$last\"\n";
    });
    return written ? path : QString();
}

void tst_SizeFit::overshootIsEncodedAgain() {
    const QString ffmpeg = overshootingFfmpeg(1, 60000);
    QVERIFY(!ffmpeg.isEmpty());
    const QString output = work(u"fitted.mp4"_s);
    const qint64 maxBytes = 100000;
    const AdapterHarness::Run run =
        convert(m_clips.filePath(u"noisy.mp4"_s), output, maxBytes, ffmpeg);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output.right(2000)));
    QVERIFY(QFileInfo(output).size() <= maxBytes);
    // The second pass again, at a lower rate, as the third part of the work;
    // once more when x264 misses the new rate too.
    QVERIFY2(run.output.contains(u"Pass 3 of 3: "_s), qPrintable(run.output.right(2000)));
    QFile count(work(u"encodings"_s));
    QVERIFY(count.open(QIODevice::ReadOnly));
    const int encodings = count.readAll().trimmed().toInt();
    QVERIFY(encodings == 2 || encodings == 3);
    QCOMPARE(entries(tmp()), QStringList());
}

// Two more tries at most; the destination keeps what it held, and the
// temporary file and the passes' statistics are gone.
void tst_SizeFit::fileThatStaysTooLargeIsNotDelivered() {
    // More than the limit by itself: no rate makes it fit.
    const QString ffmpeg = overshootingFfmpeg(99, 120000);
    QVERIFY(!ffmpeg.isEmpty());
    const QString output = work(u"fitted.mp4"_s);
    {
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("what it held");
    }
    const AdapterHarness::Run run =
        convert(m_clips.filePath(u"noisy.mp4"_s), output, 100000, ffmpeg);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.lastLine().startsWith(u"The converted file \""_s + output + u"\" came to "_s),
             qPrintable(run.lastLine()));
    QVERIFY2(run.lastLine().contains(u", more than the 100 kB it must fit in, "_s) &&
                 run.lastLine().endsWith(u" Choose a larger size, or a shorter part."_s),
             qPrintable(run.lastLine()));
    // Encoded again at lower rates, twice at most.
    QFile count(work(u"encodings"_s));
    QVERIFY(count.open(QIODevice::ReadOnly));
    const int encodings = count.readAll().trimmed().toInt();
    QVERIFY2(encodings >= 2 && encodings <= 3, qPrintable(QString::number(encodings)));
    QFile old(output);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("what it held"));
    QCOMPARE(AdapterHarness::hiddenFiles(m_work.path()), QStringList());
    QCOMPARE(entries(tmp()), QStringList());
}

void tst_SizeFit::sizeThatCannotFitIsRefused() {
    const QString output = work(u"fitted.mp4"_s);
    const AdapterHarness::Run run = convert(m_clips.filePath(u"fast.mp4"_s), output, 5000);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lastLine(), u"A 3-second video cannot fit in 5 kB: the picture would get 0 "
                             u"kbit/s. Choose at least 61 kB, or a shorter part."_s);
    // Refused before FFmpeg converted anything.
    QVERIFY(!run.output.contains(u"Pass 1 of 2"_s));
    QCOMPARE(entries(m_work.path()), QStringList{u"tmp"_s});
}

void tst_SizeFit::explainShowsBothPasses() {
    const AdapterHarness::Run run = AdapterHarness::runAdapter(
        {u"--explain"_s, u"-i"_s, m_clips.filePath(u"wide.mp4"_s), u"-y"_s, u"-vcodec"_s,
         u"libx264"_s, u"-qscale"_s, u"21"_s, u"-acodec"_s, u"aac"_s, u"-maxsize"_s, u"60k"_s,
         work(u"fitted.mp4"_s)},
        environment());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(u"avformat.dll: To fit in 60 kB: video at "_s),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(0).endsWith(u" kbit/s, 360 lines high, sound at 32 kbit/s in mono, in two "
                                 u"passes"_s));
    // The quality setting gives way to the rate.
    QVERIFY(!run.output.contains(u"-crf"_s));
    QVERIFY(lines.at(1).contains(u"-pass 1 -passlogfile "_s + tmp()));
    QVERIFY(lines.at(1).endsWith(u"-an -sn -dn -movflags -faststart -f mp4 /dev/null"_s));
    QVERIFY(lines.at(2).contains(u" -pass 2 -passlogfile "_s));
    QVERIFY(lines.at(2).contains(u" -ac 1 "_s));
    QCOMPARE(entries(m_work.path()), QStringList{u"tmp"_s});
}

// A stand-in's first pass writes into the statistics' folder and waits to
// be stopped; the stop removes the folder and the temporary file at once.
void tst_SizeFit::stopInTheFirstPassLeavesNothing() {
    const QString ffmpeg = work(u"waiting-ffmpeg"_s);
    QVERIFY(writeFfmpegWrapper(ffmpeg, [](const QByteArray &real) -> QByteArray {
        return "case \"$*\" in *'-pass 1 '*) ;; *) exec " + real +
               " \"$@\";; esac\n"
               "previous=\n"
               "for argument; do\n"
               "  [ \"$previous\" = -passlogfile ] && echo stats > \"$argument-0.log\"\n"
               "  previous=$argument\n"
               "done\n"
               "exec sleep 60\n";
    }));
    QProcess adapter;
    adapter.setProcessEnvironment(environment(ffmpeg));
    adapter.setProcessChannelMode(QProcess::ForwardedChannels);
    adapter.start(AdapterHarness::adapterPath(),
                  {u"-i"_s, m_clips.filePath(u"wide.mp4"_s), u"-y"_s, u"-vcodec"_s, u"libx264"_s,
                   u"-maxsize"_s, u"100k"_s, work(u"fitted.mp4"_s)});
    QVERIFY(adapter.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(tmp()).entryList({u"trellin-passes-*"_s}, QDir::Dirs).isEmpty() &&
            !QDir(tmp() + u'/' + QDir(tmp()).entryList({u"trellin-passes-*"_s}, QDir::Dirs).first())
                 .entryList(QDir::Files)
                 .isEmpty(),
        20000);
    QVERIFY(!AdapterHarness::hiddenFiles(m_work.path()).isEmpty());
    ::kill(pid_t(adapter.processId()), SIGTERM);
    QVERIFY(adapter.waitForFinished(10000));
    QCOMPARE(adapter.exitCode(), 128 + SIGTERM);
    QCOMPARE(entries(tmp()), QStringList());
    QCOMPARE(AdapterHarness::hiddenFiles(m_work.path()), QStringList());
}

QTEST_GUILESS_MAIN(tst_SizeFit)
#include "tst_SizeFit.moc"
