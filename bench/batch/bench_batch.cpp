// What running conversions side by side gains: wall time of four MP3
// conversions of a 60-second clip with trellin-convert --jobs 1, divided by
// the same with --jobs 2. Rounds alternate which goes first, so that drift
// hits both sides alike; the median round is reported.
#include "BenchFigures.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 5;
constexpr int files = 4;

// Wall time of one batch in milliseconds, or -1 when it failed.
double batchMs(const QStringList &inputs, const QString &outputFolder, int jobs) {
    QDir(outputFolder).removeRecursively();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const QString program = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList{u"--jobs"_s, QString::number(jobs), u"--profile"_s,
                                       u"MP3 Sound (MP3)"_s, u"--output-dir"_s, outputFolder} +
                               inputs);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "bench_batch: trellin-convert --jobs %d failed\n", jobs);
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestClipSpec spec;
    spec.size = u"320x240"_s;
    spec.seconds = 60;
    const QString clip = dir.filePath(u"clip.avi"_s);
    if (!makeTestClip(clip, spec)) {
        std::fprintf(stderr, "bench_batch: cannot make the test clip\n");
        return 1;
    }
    QStringList inputs;
    for (int i = 1; i <= files; ++i) {
        inputs.append(dir.filePath(u"clip%1.avi"_s.arg(i)));
        QFile::copy(clip, inputs.last());
    }
    const QString out = dir.filePath(u"out"_s);

    std::vector<double> ratios, oneAtATime, twoAtOnce;
    batchMs(inputs, out, 2); // warm the caches
    for (int i = 0; i < rounds; ++i) {
        double one = 0, two = 0;
        if (i % 2 == 0) {
            one = batchMs(inputs, out, 1);
            two = batchMs(inputs, out, 2);
        } else {
            two = batchMs(inputs, out, 2);
            one = batchMs(inputs, out, 1);
        }
        if (one < 0 || two < 0)
            return 1;
        ratios.push_back(one / two);
        oneAtATime.push_back(one);
        twoAtOnce.push_back(two);
    }
    printFigure("batch_speedup_ratio", median(ratios), "ratio");
    printFigure("batch_jobs1_wall_time", median(oneAtATime), "ms");
    printFigure("batch_jobs2_wall_time", median(twoAtOnce), "ms");
    printFigure("batch_processors", QThread::idealThreadCount(), "count");
    return 0;
}
