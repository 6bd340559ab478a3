// A library run against GNU parallel: 200 short WAV files in 4 folders to
// MP3 with trellin-convert -r --jobs 0, against
//  (a) GNU parallel running, for each file, the FFmpeg command the converter
//      would run (as trellin-convert --explain prints it), one job per
//      processor: library_vs_parallel_ratio = its wall time / ours;
//  (b) GNU parallel running trellin-convert for one file a job, one job per
//      processor: our scheduler against parallel's,
//      library_vs_parallel_per_file_ratio.
// Rounds alternate the order; the median round is reported, with the CPU
// time each way spends on a file.
#include "BenchFigures.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each run converts 4 * 50 = 200 files. The product is also the length main() expects of
// makeLibrary()'s list and the divisor that turns a run's CPU time into time per file.
constexpr int folders = 4;
constexpr int filesPerFolder = 50;
constexpr int files = folders * filesPerFolder;
constexpr int rounds = 3;
const QString profile = u"MP3 Sound (MP3)"_s;

QString trellinConvert() {
    return QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
}

// The kernel's running total for children that have ended and been waited for, with the
// descendants they waited for in turn. It only grows, so a single run's cost is the difference of
// two readings. User time of 2.7 s and system time of 1.5 s give 3 whole seconds plus 1.2 s of
// microseconds, 4.2.
double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
    // Stays negative unless the run ended with exit code 0, which is how main() tells a failed run
    // from a fast one.
    double wallSeconds = -1;
    double cpuSeconds = 0;
};

// Runs a program to its end in `folder`; a failed run gives no time.
Timing timed(const QString &program, const QStringList &arguments, const QString &folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Timing timing;
    // Waits at most 30 minutes. GNU parallel exits with a code other than 0 when any of its jobs
    // failed, so one bad conversion voids the whole run's time.
    if (process.waitForFinished(1800000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        timing.wallSeconds = double(timer.nsecsElapsed()) / 1e9;
    else
        std::fprintf(stderr, "bench_library_parallel: %s failed\n", qPrintable(program));
    // Read after the wait, since a child counts in the total only once it has been reaped.
    timing.cpuSeconds = childCpuSeconds() - cpuBefore;
    return timing;
}

// The FFmpeg command the converter would run for the first file, with
// {1} and {2} in place of its input and output, for GNU parallel.
QString ffmpegCommandTemplate(const QString &library, const QString &input, const QString &out) {
    QProcess explain;
    explain.setWorkingDirectory(library);
    explain.start(trellinConvert(), {u"--explain"_s, u"-p"_s, profile, u"-o"_s, out, input});
    explain.waitForFinished(60000);
    const QString line = QString::fromLocal8Bit(explain.readAllStandardOutput()).trimmed();
    const qsizetype at = line.indexOf(u"would run: "_s);
    if (at < 0)
        return {};
    // 11 is the length of the marker "would run: ". The quoting of the words after it is kept, as
    // GNU parallel hands the command to a shell.
    QString command = line.mid(at + 11);
    const QString output = out + u'/' + QFileInfo(input).completeBaseName() + u".mp3"_s;
    // The output must be the last word, unquoted: for Album0/00.wav that is OUT/00.mp3, without
    // the album folder. Otherwise there is no template, and main() stops on the empty string.
    if (!command.endsWith(u' ' + output))
        return {};
    command.chop(output.size());
    // The spaces around the path make it match only as a whole word after -i. The chop above left
    // the space that {2} now follows.
    command.replace(u" -i "_s + input + u' ', u" -i {1} "_s);
    return command + u"{2}"_s;
}

// Copies one 3-second clip to Album0/00.wav up to Album3/49.wav and returns those paths relative
// to `library`, so whatever uses them must run in that folder. The list is empty when the clip
// cannot be made.
QStringList makeLibrary(const QString &library) {
    TestClipSpec spec;
    spec.seconds = 3;
    spec.extraArguments = {u"-vn"_s};
    // Beside the library and not in it, so that the recursive run doesn't find a file more than
    // the other two ways convert.
    const QString clip = QFileInfo(library).path() + u"/clip.wav"_s;
    if (!makeTestClip(clip, spec))
        return {};
    QStringList inputs;
    for (int folder = 0; folder < folders; ++folder) {
        QDir().mkpath(library + u"/Album%1"_s.arg(folder));
        for (int song = 0; song < filesPerFolder; ++song) {
            inputs.append(u"Album%1/%2.wav"_s.arg(folder).arg(song, 2, 10, QChar(u'0')));
            QFile::copy(clip, library + u'/' + inputs.last());
        }
    }
    return inputs;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString parallel = QStandardPaths::findExecutable(u"parallel"_s);
    if (parallel.isEmpty()) {
        std::fprintf(stderr, "bench_library_parallel: GNU parallel is missing "
                             "(scripts/install-deps.sh installs it)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString library = dir.filePath(u"Music"_s);
    const QStringList inputs = makeLibrary(library);
    // Also guards inputs.first() below, which needs a list that isn't empty.
    if (inputs.size() != files) {
        std::fprintf(stderr, "bench_library_parallel: cannot make the library\n");
        return 1;
    }
    const QString out = dir.filePath(u"out"_s);
    const QString command = ffmpegCommandTemplate(library, inputs.first(), out);
    if (command.isEmpty()) {
        std::fprintf(stderr, "bench_library_parallel: no FFmpeg command from --explain\n");
        return 1;
    }
    QByteArray jobs;
    for (const QString &input : inputs) {
        // One line per file, input and output parted by a tab, such as Album0/00.wav and
        // OUT/Album0/00.mp3. GNU parallel splits them into {1} and {2}. The input is copied before
        // replace(), which changes the string it is called on.
        jobs += QFile::encodeName(input) + '\t' +
                QFile::encodeName(out + u'/' + QString(input).replace(u".wav"_s, u".mp3"_s)) + '\n';
    }
    const QString jobList = dir.filePath(u"jobs.tsv"_s);
    {
        // The inner block closes the file, and so flushes it, before GNU parallel reads it.
        QFile file(jobList);
        if (!file.open(QIODevice::WriteOnly) || file.write(jobs) != jobs.size())
            return 1;
    }
    const QString jobsAtOnce = QString::number(QThread::idealThreadCount());

    const auto ours = [&] {
        // Each way starts without the outputs of the one before, and the removal stays outside the
        // timed part.
        QDir(out).removeRecursively();
        return timed(trellinConvert(),
                     {u"-r"_s, u"--jobs"_s, u"0"_s, u"-p"_s, profile, u"-o"_s, out, library},
                     library);
    };
    const auto ffmpegDirectly = [&] {
        QDir(out).removeRecursively();
        // FFmpeg doesn't create missing folders for its output, so the album folders have to exist
        // before the jobs start.
        for (int folder = 0; folder < folders; ++folder)
            QDir().mkpath(out + u"/Album%1"_s.arg(folder));
        return timed(parallel,
                     {u"-j"_s, jobsAtOnce, u"--colsep"_s, u"\t"_s, command, u"::::"_s, jobList},
                     library);
    };
    const auto filePerJob = [&] {
        // {2//} is the folder of the second column, OUT/Album0 for the first file. The profile's
        // name carries its own single quotes because GNU parallel joins the words into one shell
        // line, where its spaces and parentheses would otherwise be parsed.
        QDir(out).removeRecursively();
        return timed(parallel,
                     {u"-j"_s, jobsAtOnce, u"--colsep"_s, u"\t"_s, trellinConvert(), u"-p"_s,
                      u"'"_s + profile + u"'"_s, u"-o"_s, u"{2//}"_s, u"{1}"_s, u"::::"_s, jobList},
                     library);
    };

    ours(); // warms the caches
    std::vector<double> ratios, perFileRatios, ourWall, ffmpegWall, perFileWall;
    std::vector<double> ourCpu, ffmpegCpu, perFileCpu;
    for (int round = 0; round < rounds; ++round) {
        Timing a, b, c;
        if (round % 2 == 0) {
            a = ours();
            b = ffmpegDirectly();
            c = filePerJob();
        } else {
            c = filePerJob();
            b = ffmpegDirectly();
            a = ours();
        }
        if (a.wallSeconds < 0 || b.wallSeconds < 0 || c.wallSeconds < 0)
            return 1;
        // The other way's time over ours, so above 1 means the library run was faster: 9.5 s
        // against our 10 s gives 0.95. Dividing within a round compares runs made close together,
        // and the median is then taken of these ratios.
        ratios.push_back(b.wallSeconds / a.wallSeconds);
        perFileRatios.push_back(c.wallSeconds / a.wallSeconds);
        ourWall.push_back(a.wallSeconds);
        ffmpegWall.push_back(b.wallSeconds);
        perFileWall.push_back(c.wallSeconds);
        // Seconds for the whole library to milliseconds per file: 40 s over 200 files is 200 ms.
        ourCpu.push_back(a.cpuSeconds * 1000 / files);
        ffmpegCpu.push_back(b.cpuSeconds * 1000 / files);
        perFileCpu.push_back(c.cpuSeconds * 1000 / files);
    }
    printFigure("library_vs_parallel_ratio", median(ratios), "ratio (target >= 0.95)");
    printFigure("library_vs_parallel_per_file_ratio", median(perFileRatios), "ratio");
    printFigure("library_wall_time", median(ourWall), "s");
    printFigure("parallel_ffmpeg_wall_time", median(ffmpegWall), "s");
    printFigure("parallel_per_file_wall_time", median(perFileWall), "s");
    printFigure("library_cpu_per_file", median(ourCpu), "ms");
    printFigure("parallel_ffmpeg_cpu_per_file", median(ffmpegCpu), "ms");
    printFigure("parallel_per_file_cpu_per_file", median(perFileCpu), "ms");
    printFigure("library_processors", QThread::idealThreadCount(), "count", 0);
    return 0;
}
