// Cost of going through the converter program instead of running FFmpeg
// directly: wall time of the same conversion both ways, in pairs, on a
// 10-second 640x480 clip.
#include "BenchFigures.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int pairs = 15;

double runMs(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_converter: %s failed\n", qPrintable(program));
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString adapter = QCoreApplication::applicationDirPath() + u"/avformat.dll"_s;
    QTemporaryDir dir;
    const QString clip = dir.filePath(u"clip.avi"_s);
    TestClipSpec spec;
    spec.pattern = u"testsrc2"_s;
    spec.size = u"640x480"_s;
    spec.frameRate = 30;
    spec.seconds = 10;
    spec.videoQuality = u"3"_s;
    const bool made = makeTestClip(clip, spec);
    if (!made) {
        std::fprintf(stderr, "bench_converter: cannot make the test clip\n");
        return 1;
    }

    // The command line of a Windows Media conversion, and what it means to
    // current FFmpeg.
    const QStringList throughAdapter = {u"-i"_s,
                                        clip,
                                        u"-y"_s,
                                        u"-b"_s,
                                        u"1500k"_s,
                                        u"-r"_s,
                                        u"29.97"_s,
                                        u"-s"_s,
                                        u"640x480"_s,
                                        u"-vcodec"_s,
                                        u"wmv2"_s,
                                        u"-sameq"_s,
                                        u"-ab"_s,
                                        u"128k"_s,
                                        u"-ar"_s,
                                        u"48000"_s,
                                        u"-ac"_s,
                                        u"2"_s,
                                        dir.filePath(u"adapter.wmv"_s)};
    const QStringList direct = {u"-nostdin"_s, u"-y"_s,    u"-i"_s,
                                clip,          u"-c:v"_s,  u"wmv2"_s,
                                u"-b:v"_s,     u"1500k"_s, u"-r"_s,
                                u"29.97"_s,    u"-s"_s,    u"640x480"_s,
                                u"-q:v"_s,     u"2"_s,     u"-b:a"_s,
                                u"128k"_s,     u"-ar"_s,   u"48000"_s,
                                u"-ac"_s,      u"2"_s,     dir.filePath(u"direct.wmv"_s)};

    // As the window and trellin-convert run it: with a folder where the
    // converter keeps FFmpeg's answers, so that only the first conversion of
    // a program run asks FFmpeg what it can do. That one is left out.
    QTemporaryDir answers;
    qputenv("TRELLIN_FFMPEG_ANSWERS", QFile::encodeName(answers.path()));
    std::vector<double> ratios, adapterTimes, directTimes;
    runMs(u"ffmpeg"_s, direct); // warm the caches
    runMs(adapter, throughAdapter);
    for (int i = 0; i < pairs; ++i) {
        // Alternate which goes first so that drift hits both sides alike.
        double a = 0, d = 0;
        if (i % 2 == 0) {
            a = runMs(adapter, throughAdapter);
            d = runMs(u"ffmpeg"_s, direct);
        } else {
            d = runMs(u"ffmpeg"_s, direct);
            a = runMs(adapter, throughAdapter);
        }
        if (a < 0 || d < 0)
            return 1;
        ratios.push_back(a / d);
        adapterTimes.push_back(a);
        directTimes.push_back(d);
    }
    printFigure("adapter_overhead_ratio", median(ratios), "ratio");
    printFigure("adapter_wall_time", median(adapterTimes), "ms");
    printFigure("direct_ffmpeg_wall_time", median(directTimes), "ms");
    return 0;
}
