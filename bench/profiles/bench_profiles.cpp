// What the shipped H.264 profile gains over the classic XviD preset, on a
// 10-second 1024x768 29.97 fps clip with motion and film grain: output size,
// SSIM against the source and encoding speed; and how close the stream-copy
// remux comes to FFmpeg's own stream copy made safe on disk (the copy, then
// an fsync of its output), the bound that the disk sets for any remux.
// Measured on a fine-grain clip and, with figures named heavy_grain_*, on a
// heavy-grain one.
//
// What the converter's check of each output costs: the converter's own
// check, read in-process with FFmpeg's libraries and timed whole on the
// three outputs, against the conversions' own time (which includes it).
//
// Targets: h264_size_ratio <= 0.5 on both clips, h264_ssim_delta >= -0.005
// on the fine-grain clip (on heavy grain XviD at quantiser 2 keeps the
// grain that SSIM scores, at ten times the size), remux_copy_ratio >= 0.9,
// and verify_overhead_ratio <= 1.03.
#include "BenchFigures.h"
#include "ProgramRun.h"
#include "process/BlockedStopSignals.h"
#include "run/OutputCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr double frames = 300; // 10 s at 29.97 fps, rounded as FFmpeg does
constexpr double clipSeconds = 10;

struct Result {
    QString output;
    double seconds = -1;
};

// Seconds that the program takes to its successful end, or -1.
double secondsToRun(const QString &program, const QStringList &arguments) {
    QElapsedTimer timer;
    timer.start();
    const ProgramRun run = runProgram(program, arguments, ProgramOptions().timeout(600000));
    if (!run.succeeded()) {
        std::fprintf(stderr, "bench_profiles: %s failed: %s\n", qPrintable(arguments.join(u' ')),
                     run.err.constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

Result convert(const QString &profile, const QString &extension, const QString &source,
               const QString &folder) {
    const QString program = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    return {folder + u'/' + QFileInfo(source).completeBaseName() + extension,
            secondsToRun(program, {u"--profile"_s, profile, u"-o"_s, folder, source})};
}

// Seconds that FFmpeg alone takes to copy the streams into Matroska, and
// the fsync that puts the copy on disk: the bound for any remux that is
// safe on disk.
double plainCopySeconds(const QString &source, const QString &folder) {
    const QString copy = folder + u"/copy.mkv"_s;
    QFile::remove(copy);
    QElapsedTimer timer;
    timer.start();
    if (secondsToRun(u"ffmpeg"_s, {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-i"_s, source, u"-c"_s,
                                   u"copy"_s, copy}) < 0)
        return -1;
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// The median of three remuxes by our profile and of three plain copies,
// taken in turn so that both see the same state of the disk.
struct RemuxTimes {
    double ours = -1;
    double plain = -1;
};

RemuxTimes remuxTimes(const QString &source, const QString &folder) {
    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(folder + u"/remux/grain.mkv"_s);
        ours.push_back(
            convert(u"MKV (Copy Video and Audio)"_s, u".mkv"_s, source, folder + u"/remux"_s)
                .seconds);
        plain.push_back(plainCopySeconds(source, folder));
        if (ours.back() < 0 || plain.back() < 0)
            return {};
    }
    return {median(ours), median(plain)};
}

// FFmpeg's ssim filter over all frames, "All:" value.
double ssim(const QString &output, const QString &source) {
    const ProgramRun run = runProgram(u"ffmpeg"_s,
                                      {u"-nostdin"_s, u"-i"_s, output, u"-i"_s, source, u"-lavfi"_s,
                                       u"[0:v][1:v]ssim"_s, u"-f"_s, u"null"_s, u"-"_s},
                                      ProgramOptions().timeout(600000));
    const QRegularExpressionMatch match =
        QRegularExpression(u"All:([0-9.]+)"_s).match(QString::fromUtf8(run.err));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// Milliseconds of the converter's check of one output once the conversion
// has ended, the median of three; -1 when the check fails the file.
double checkMs(const QString &output, const QByteArray &codec) {
    const QByteArray file = QFile::encodeName(output);
    OutputCheck::Expectation expected;
    expected.input.isListed = true;
    expected.input.seconds = clipSeconds;
    MediaStream picture;
    picture.kind = "Video";
    picture.codec = "ffv1";
    expected.input.streams = {picture};
    expected.written.isListed = true;
    picture.codec = codec;
    expected.written.streams = {picture};
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        const OutputCheck check({file, file, "grain.nut"}, {});
        QElapsedTimer timer;
        timer.start();
        const QByteArray problem = check.problem(expected);
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "bench_profiles: %s\n", problem.constData());
            return -1;
        }
    }
    return median(runs);
}

// One clip: a moving test pattern with temporal grain, kept losslessly.
// Video only, in NUT: NUT keeps the exact 1001/30000 frame times, which
// Matroska rounds to milliseconds, and without an audio track the AVI muxer
// does not shift the video by the audio encoder's delay. Either made the ssim
// filter compare output frames with the neighbouring source frame, which
// scores the grain of the wrong frame.
struct Clip {
    const char *name;       // prefix of the clip's figures
    const char *grain;      // FFmpeg noise filter options
    const char *ssimTarget; // unit text of h264_ssim_delta
};

// Converts the clip with both profiles and the remux and prints the figures.
bool measure(const Clip &clip, const QString &folder) {
    const QString source = folder + u"/grain.nut"_s;
    const ProgramRun made = runProgram(
        u"ffmpeg"_s,
        {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
         u"testsrc2=s=1024x768:r=30000/1001:d=10,noise="_s + QLatin1StringView(clip.grain),
         u"-c:v"_s, u"ffv1"_s, source},
        ProgramOptions().timeout(600000));
    if (!made.succeeded()) {
        std::fprintf(stderr, "bench_profiles: cannot make the clip: %s\n", made.err.constData());
        return false;
    }
    const Result h264 = convert(u"MP4 (H.264 + AAC)"_s, u".mp4"_s, source, folder + u"/h264"_s);
    const Result xvid =
        convert(u"AVI (MPEG4-XviD-Best Quality)"_s, u".avi"_s, source, folder + u"/xvid"_s);
    const RemuxTimes remuxed = remuxTimes(source, folder);
    const Result remux = {folder + u"/remux/grain.mkv"_s, remuxed.ours};
    if (h264.seconds < 0 || xvid.seconds < 0 || remux.seconds < 0 || remuxed.plain < 0)
        return false;

    const double h264Size = double(QFileInfo(h264.output).size());
    const double xvidSize = double(QFileInfo(xvid.output).size());
    const double h264Ssim = ssim(h264.output, source);
    const double xvidSsim = ssim(xvid.output, source);
    const auto figure = [&clip](const char *name, double value, const char *unit) {
        printFigure(qPrintable(QLatin1StringView(clip.name) + QLatin1StringView(name)), value, unit,
                    4);
    };
    figure("h264_size", h264Size / 1e6, "MB");
    figure("xvid_size", xvidSize / 1e6, "MB");
    figure("h264_ssim", h264Ssim, "");
    figure("xvid_ssim", xvidSsim, "");
    figure("h264_fps", frames / h264.seconds, "fps");
    figure("xvid_fps", frames / xvid.seconds, "fps");
    figure("remux_fps", frames / remux.seconds, "fps");
    figure("h264_size_ratio", h264Size / xvidSize, "(target <= 0.5)");
    figure("h264_ssim_delta", h264Ssim - xvidSsim, clip.ssimTarget);
    figure("remux_speedup", h264.seconds / remux.seconds, "x (over the H.264 encode)");
    figure("ffmpeg_copy_speedup", h264.seconds / remuxed.plain,
           "x (FFmpeg's stream copy and an fsync)");
    figure("remux_copy_ratio", remuxed.plain / remux.seconds,
           "(FFmpeg's copy and fsync / our remux; target >= 0.9)");
    const double checks[] = {checkMs(h264.output, "h264"), checkMs(xvid.output, "mpeg4"),
                             checkMs(remux.output, "ffv1")};
    figure("h264_check_ms", checks[0], "ms");
    figure("xvid_check_ms", checks[1], "ms");
    figure("remux_check_ms", checks[2], "ms");
    const double convertedMs = (h264.seconds + xvid.seconds + remux.seconds) * 1000;
    figure("verify_overhead_ratio", convertedMs / (convertedMs - checks[0] - checks[1] - checks[2]),
           "(with the check / without it; target <= 1.03)");
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    BlockedStopSignals::block();
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"data"_s)));
    // Fine grain: luma only, standard deviation about 1.4 code values.
    // Heavy grain: every plane, about 2.9. SSIM scores how exactly the grain
    // is kept, so the second clip shows where the encoders part.
    const Clip clips[] = {
        {"", "c0s=3:c0f=t", "(target >= -0.005)"},
        {"heavy_grain_", "alls=10:allf=t+u", "(no target: XviD keeps the heavy grain)"}};
    for (const Clip &clip : clips) {
        const QString folder = dir.filePath(QString::fromLatin1(clip.name) + u"clip"_s);
        if (!QDir().mkpath(folder) || !measure(clip, folder))
            return 1;
    }
    return 0;
}
