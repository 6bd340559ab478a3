// CPU cost of a conversion through trellin-convert (which starts the
// converter, which starts FFmpeg) against the bare FFmpeg commands that the
// converter runs for it, as `trellin-convert --explain` prints them. Each
// cost is the user and system time of the whole process tree; the two run in
// turn, in pairs, after a warm-up, and each figure is the median of the
// pairs' ratios (through trellin-convert / bare):
//   song_overhead_ratio    a 4-minute FLAC song to "MP3 Sound (MP3)" and to
//                          "Opus Audio", the larger of the two (target <= 1.03)
//   short_overhead_ratio   a 3-second WAV to "MP3 Sound (MP3)" (target <= 1.6)
// with each side's median CPU time in ms.
//
// trellin-convert makes a new folder for FFmpeg's answers about what it can
// do on each of its runs and hands that to the converter in place of any
// TRELLIN_FFMPEG_ANSWERS given to it, so none can be kept across the runs
// here: whatever the converter asks FFmpeg is asked on every run through
// trellin-convert and is counted, as a user calling it once per file pays it.
#include "BenchFigures.h"
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace Qt::StringLiterals;

extern char **environ;

namespace {

constexpr int songPairs = 7;
constexpr int shortPairs = 21;
constexpr int toolTimeLimitMs = 120000;
const QString mp3Profile = u"MP3 Sound (MP3)"_s;
const QString opusProfile = u"Opus Audio"_s;

// Two tones on each channel and some noise, so that the encoders have
// something to work on.
bool makeSound(const QString &path, int seconds) {
    const QString source = u"aevalsrc=0.2*sin(2*PI*220*t)+0.1*sin(2*PI*331*t)+0.02*(random(0)-0.5)"
                           "|0.2*sin(2*PI*277*t)+0.1*sin(2*PI*415*t)+0.02*(random(1)-0.5)"
                           ":sample_rate=44100:duration=%1"_s.arg(seconds);
    const ProgramRun run = runProgram(
        u"ffmpeg"_s,
        {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, source, path},
        ProgramOptions().timeout(toolTimeLimitMs).merged());
    return run.succeeded();
}

// The words of a command line as the converter quotes them when it explains
// a conversion: plain words between spaces, or words in single quotes within
// which a quote is written '\''. Empty when a quote is not closed.
QStringList shellWords(const QString &line) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u' ') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'\'') {
            const qsizetype end = line.indexOf(u'\'', i + 1);
            if (end < 0)
                return {};
            word += line.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'\\' && i + 1 < line.size()) {
            word += line.at(++i);
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// What is run for one side of a pair, in order, and the folder it writes
// to, emptied after each run so that every run writes a new file.
struct Side {
    QList<QStringList> commands;
    QString outputFolder;
};

// The FFmpeg commands that the converter would run for this conversion,
// from the lines "INPUT: would run: FFMPEG ARGUMENTS" of
// `trellin-convert --explain`.
Side bareSide(const QString &cli, const QString &profile, const QString &input,
              const QString &outputFolder) {
    static const QString marker = u"would run: "_s;
    const ProgramRun run =
        runProgram(cli, {u"--explain"_s, u"-p"_s, profile, u"-o"_s, outputFolder, input},
                   ProgramOptions().timeout(toolTimeLimitMs).merged());
    Side side{{}, outputFolder};
    if (!run.succeeded())
        return side;
    for (const QString &line : QString::fromLocal8Bit(run.out).split(u'\n')) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0)
            continue;
        const QStringList command = shellWords(line.mid(at + marker.size()));
        if (command.isEmpty())
            return {{}, outputFolder};
        side.commands << command;
    }
    return side;
}

double milliseconds(const timeval &time) {
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// The user and system time of a program and of every descendant it waited
// for, with its standard channels on /dev/null; -1 when it could not be
// started or did not exit with 0.
double cpuMs(const QStringList &command) {
    std::vector<QByteArray> bytes;
    for (const QString &word : command)
        bytes.push_back(QFile::encodeName(word));
    std::vector<char *> argv;
    for (QByteArray &word : bytes)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double cpuMs(const Side &side) {
    double total = 0;
    for (const QStringList &command : side.commands) {
        const double ms = cpuMs(command);
        if (ms < 0) {
            std::fprintf(stderr, "bench_overhead: %s failed\n", qPrintable(command.join(u' ')));
            return -1;
        }
        total += ms;
    }
    QDir(side.outputFolder).removeRecursively();
    QDir().mkpath(side.outputFolder);
    return total;
}

struct Medians {
    double ratio = 0;
    double cliMs = 0;
    double bareMs = 0;
};

// The two sides in turn, the one going first changing with each pair so
// that the machine's drift weighs on both alike; nothing when a run failed.
std::optional<Medians> measure(const Side &cli, const Side &bare, int pairs) {
    if (cpuMs(cli) < 0 || cpuMs(bare) < 0)
        return std::nullopt;
    std::vector<double> ratios, cliTimes, bareTimes;
    for (int i = 0; i < pairs; ++i) {
        double c = 0, b = 0;
        if (i % 2 == 0) {
            c = cpuMs(cli);
            b = cpuMs(bare);
        } else {
            b = cpuMs(bare);
            c = cpuMs(cli);
        }
        if (c < 0 || b <= 0)
            return std::nullopt;
        ratios.push_back(c / b);
        cliTimes.push_back(c);
        bareTimes.push_back(b);
    }
    return Medians{median(ratios), median(cliTimes), median(bareTimes)};
}

// One conversion both ways, its figures printed under `name`.
std::optional<Medians> measureConversion(const char *name, const QString &profile,
                                         const QString &input, const QTemporaryDir &dir,
                                         int pairs) {
    const QString cli = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    const Side through{{{cli, u"-p"_s, profile, u"-o"_s, dir.filePath(u"cli"_s), input}},
                       dir.filePath(u"cli"_s)};
    const Side bare = bareSide(cli, profile, input, dir.filePath(u"bare"_s));
    QDir().mkpath(bare.outputFolder);
    if (bare.commands.isEmpty()) {
        std::fprintf(stderr, "bench_overhead: no FFmpeg command explained for %s\n", name);
        return std::nullopt;
    }
    const std::optional<Medians> medians = measure(through, bare, pairs);
    if (!medians)
        return std::nullopt;
    const std::string prefix(name);
    printFigure((prefix + "_overhead_ratio").c_str(), medians->ratio, "ratio");
    printFigure((prefix + "_cli_cpu_time").c_str(), medians->cliMs, "ms", 1);
    printFigure((prefix + "_ffmpeg_cpu_time").c_str(), medians->bareMs, "ms", 1);
    return medians;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString song = dir.filePath(u"song.flac"_s);
    const QString clip = dir.filePath(u"short.wav"_s);
    if (!makeSound(song, 240) || !makeSound(clip, 3)) {
        std::fprintf(stderr, "bench_overhead: cannot make the test sounds\n");
        return 1;
    }
    const std::optional<Medians> songMp3 =
        measureConversion("song_mp3", mp3Profile, song, dir, songPairs);
    const std::optional<Medians> songOpus =
        measureConversion("song_opus", opusProfile, song, dir, songPairs);
    if (!songMp3 || !songOpus)
        return 1;
    printFigure("song_overhead_ratio", std::max(songMp3->ratio, songOpus->ratio), "ratio");
    return measureConversion("short", mp3Profile, clip, dir, shortPairs) ? 0 : 1;
}
