// Runner figures of the conversion job, measured with stand-in converters:
//   completion_latency_ms    median time from the converter's exit to the end event
//   drain_mb_per_s           output a converter can write through the job
//   max_event_loop_stall_ms  longest gap between 1 ms ticks during a busy run
//   progress_overhead_ratio  wall time of a run with progress reading against one without
#include "AVC.h"
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 DrainBytes = 512LL * 1024 * 1024;
constexpr qint64 BlockBytes = 64LL * 1024 * 1024;
// FFmpeg's statistics lines, which the converter passes on between its
// positions: the densest output a converter gives.
constexpr auto StatsLine =
    "frame= 1200 fps=240 q=2.0 size=   10240kB time=00:00:48.00 bitrate=1747.6kbits/s speed=9.6x"_L1;

qint64 realtimeNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool writeConverter(const QTemporaryDir &dir, const QString &body) {
    QFile script(dir.filePath(AVC::converterFileName()));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs one conversion to its end; answers the wall time in ms, or -1 when
// the run did not end with Complete.
double runOnce(const QTemporaryDir &dir, qint64 *endNs = nullptr, bool progress = true) {
    QTimer timer1;
    AVC job(&timer1);
    job.setProgressReporting(progress);
    job.setApplicationFolder(dir.path());
    job.setSourceFile(dir.filePath(u"in.avi"_s));
    job.setDestFile(dir.filePath(u"out.avi"_s));
    QEventLoop loop;
    bool complete = false;
    QObject::connect(&job, &AVC::Complete, &loop, [&] {
        if (endNs)
            *endNs = realtimeNs();
        complete = true;
        loop.quit();
    });
    QObject::connect(&job, &AVC::ErrorEvent, &loop, [&](const QString &message) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(message));
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    job.ConvertMedia(true);
    if (job.isRunning())
        loop.exec();
    return complete ? clock.nsecsElapsed() / 1e6 : -1;
}

double completionLatencyMs() {
    QTemporaryDir dir;
    const QString stamp = dir.filePath(u"exit-time"_s);
    // The converter's last act is writing the time, then it exits.
    if (!writeConverter(dir, "echo working\nsleep 0.05\nexec date +%s%N > '"_L1 + stamp + "'"_L1))
        return -1;
    std::vector<double> latencies;
    for (int i = 0; i < 21; ++i) {
        qint64 endNs = 0;
        if (runOnce(dir, &endNs) < 0)
            return -1;
        QFile file(stamp);
        file.open(QIODevice::ReadOnly);
        const qint64 exitNs = file.readAll().trimmed().toLongLong();
        latencies.push_back((endNs - exitNs) / 1e6);
    }
    return median(latencies);
}

// A block of FFmpeg's statistics lines, each followed by the converter's
// line for its position, which runs from 0 to `durationSeconds`.
QByteArray statsBlock(qint64 bytes, int durationSeconds) {
    QByteArray block;
    block.reserve(bytes + 256);
    const qint64 lines = bytes / (StatsLine.size() + 28);
    for (qint64 i = 0; block.size() < bytes; ++i) {
        const double seconds = double(i) * durationSeconds / double(lines);
        block += QByteArray(StatsLine.data(), StatsLine.size()) + "\r#trellin:position " +
                 QByteArray::number(seconds, 'f', 3) + '\n';
    }
    block.truncate(bytes);
    return block;
}

// A converter that writes DrainBytes of output as fast as it can: the
// input's duration line, then statistics lines and positions, copied from a
// prepared block several times.
bool writeBusyConverter(const QTemporaryDir &dir) {
    const QString blockPath = dir.filePath(u"stats.txt"_s);
    QFile block(blockPath);
    if (!block.open(QIODevice::WriteOnly))
        return false;
    block.write(statsBlock(BlockBytes, 3600));
    block.close();
    const QString quoted = u" '"_s + blockPath + u'\'';
    return writeConverter(dir, "echo '#trellin:duration 3600.000'\n"
                               "exec cat"_L1 +
                                   quoted.repeated(int(DrainBytes / BlockBytes)));
}

double drainMbPerS() {
    QTemporaryDir dir;
    if (!writeBusyConverter(dir))
        return -1;
    std::vector<double> rates;
    for (int i = 0; i < 3; ++i) {
        const double ms = runOnce(dir);
        if (ms <= 0)
            return -1;
        rates.push_back(DrainBytes / (1024.0 * 1024.0) / (ms / 1000.0));
    }
    return median(rates);
}

double maxEventLoopStallMs() {
    QTemporaryDir dir;
    if (!writeBusyConverter(dir))
        return -1;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer since;
    qint64 worstNs = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        worstNs = std::max(worstNs, since.nsecsElapsed());
        since.restart();
    });
    since.start();
    tick.start();
    const bool ok = runOnce(dir) > 0;
    tick.stop();
    return ok ? worstNs / 1e6 : -1;
}

// Alternating runs with and without progress reading; the median of the
// pairs' ratios keeps most of the noise of a busy machine out.
double progressOverheadRatio() {
    QTemporaryDir dir;
    if (!writeBusyConverter(dir))
        return -1;
    std::vector<double> ratios;
    for (int i = 0; i < 21; ++i) {
        const bool withFirst = i % 2;
        const double first = runOnce(dir, nullptr, withFirst);
        const double second = runOnce(dir, nullptr, !withFirst);
        if (first <= 0 || second <= 0)
            return -1;
        ratios.push_back(withFirst ? first / second : second / first);
    }
    return median(ratios);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    printFigure("completion_latency_ms", completionLatencyMs(), "ms");
    printFigure("drain_mb_per_s", drainMbPerS(), "MB/s");
    printFigure("max_event_loop_stall_ms", maxEventLoopStallMs(), "ms");
    printFigure("progress_overhead_ratio", progressOverheadRatio(), "ratio");
    return 0;
}
