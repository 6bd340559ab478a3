// What the shipped H.264 profile gains over the classic XviD preset, on a
// 10-second 1024x768 29.97 fps clip with motion and film grain: output size,
// SSIM against the source and encoding speed; and how much faster the
// stream-copy remux is than the H.264 encode.
//
// Targets: h264_size_ratio <= 0.5 with h264_ssim_delta >= -0.005, and
// remux_speedup >= 20.
#include "BenchFigures.h"
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr double frames = 300; // 10 s at 29.97 fps, rounded as FFmpeg does

struct Result {
    QString output;
    double seconds = -1;
};

Result convert(const QString &profile, const QString &extension, const QString &source,
               const QString &folder) {
    const QString program = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    QElapsedTimer timer;
    timer.start();
    const ProgramRun run = runProgram(program, {u"--profile"_s, profile, u"-o"_s, folder, source},
                                      ProgramOptions().timeout(600000));
    if (!run.succeeded()) {
        std::fprintf(stderr, "bench_profiles: %s failed: %s\n", qPrintable(profile),
                     run.err.constData());
        return {};
    }
    return {folder + u'/' + QFileInfo(source).completeBaseName() + extension,
            double(timer.nsecsElapsed()) / 1e9};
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

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(u"data"_s)));
    // Video only, in NUT: NUT keeps the exact 1001/30000 frame times, which
    // Matroska rounds to milliseconds, and without an audio track the AVI
    // muxer does not shift the video by the audio encoder's delay. Either
    // made the ssim filter compare output frames with the neighbouring
    // source frame, which scores the grain of the wrong frame.
    const QString source = dir.filePath(u"grain.nut"_s);
    // A moving test pattern with temporal film grain, kept losslessly.
    const ProgramRun made =
        runProgram(u"ffmpeg"_s,
                   {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                    u"testsrc2=s=1024x768:r=30000/1001:d=10,noise=alls=10:allf=t+u"_s, u"-c:v"_s,
                    u"ffv1"_s, source},
                   ProgramOptions().timeout(600000));
    if (!made.succeeded()) {
        std::fprintf(stderr, "bench_profiles: cannot make the clip: %s\n", made.err.constData());
        return 1;
    }
    const Result h264 = convert(u"MP4 (H.264 + AAC)"_s, u".mp4"_s, source, dir.filePath(u"h264"_s));
    const Result xvid =
        convert(u"AVI (MPEG4-XviD-Best Quality)"_s, u".avi"_s, source, dir.filePath(u"xvid"_s));
    const Result remux =
        convert(u"MKV (Copy Video and Audio)"_s, u".mkv"_s, source, dir.filePath(u"remux"_s));
    if (h264.seconds < 0 || xvid.seconds < 0 || remux.seconds < 0)
        return 1;

    const double h264Size = double(QFileInfo(h264.output).size());
    const double xvidSize = double(QFileInfo(xvid.output).size());
    const double h264Ssim = ssim(h264.output, source);
    const double xvidSsim = ssim(xvid.output, source);
    printFigure("h264_size", h264Size / 1e6, "MB", 4);
    printFigure("xvid_size", xvidSize / 1e6, "MB", 4);
    printFigure("h264_ssim", h264Ssim, "", 4);
    printFigure("xvid_ssim", xvidSsim, "", 4);
    printFigure("h264_fps", frames / h264.seconds, "fps", 4);
    printFigure("xvid_fps", frames / xvid.seconds, "fps", 4);
    printFigure("remux_fps", frames / remux.seconds, "fps", 4);
    printFigure("h264_size_ratio", h264Size / xvidSize, "(target <= 0.5)", 4);
    printFigure("h264_ssim_delta", h264Ssim - xvidSsim, "(target >= -0.005)", 4);
    printFigure("remux_speedup", h264.seconds / remux.seconds, "x (target >= 20)", 4);
    return 0;
}
