// How well a size limit is met, through trellin-convert and the converter
// as a user runs them, on 30-second 1080p sources of very different
// content made at run time:
//   fit_size_within_limit  share of clip and size pairs whose file fits
//                          (target 100 %)
//   fit_size_used          median output size / chosen size (target >= 0.93)
//   fit_size_ssim_vs_peer  our SSIM minus HandBrake's, given the size of
//                          HandBrake's "Email 25 MB 3 Minutes 720p30" output
//                          of the same source (target >= 0); skipped where
//                          HandBrakeCLI (Debian's handbrake-cli) is missing
#include "BenchFigures.h"
#include "SizeBenchClips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double sourceSeconds = 30;
const QString sharingProfile = u"MP4 for sharing (fits in 25 MB)"_s;
const QString peerPreset = u"Email 25 MB 3 Minutes 720p30"_s;

// The size trellin-convert's file came to with the limit, or -1 when the
// conversion failed.
qint64 fitted(const QString &source, qint64 maxBytes, const QString &folder) {
    QByteArray output;
    const bool converted = SizeBenchClips::run(SizeBenchClips::program("trellin-convert"),
                                               {u"-p"_s, sharingProfile, u"--max-size"_s,
                                                QString::number(maxBytes), u"-o"_s, folder, source},
                                               &output);
    const QString file = QDir(folder).filePath(QFileInfo(source).completeBaseName() + u".mp4"_s);
    if (!converted) {
        std::fprintf(stderr, "  %s did not fit in %lld bytes: %s\n", qPrintable(source), maxBytes,
                     output.right(300).constData());
        return -1;
    }
    return QFileInfo(file).size();
}

// The picture's SSIM against the source, the output scaled up to the
// source's size as a player would show it full screen.
double ssim(const QString &output, const QString &source) {
    QByteArray log;
    SizeBenchClips::run(u"ffmpeg"_s,
                        {u"-hide_banner"_s, u"-nostdin"_s, u"-i"_s, output, u"-i"_s, source,
                         u"-lavfi"_s, u"[0:v]scale=1920:1080:flags=bicubic[a];[a][1:v]ssim"_s,
                         u"-f"_s, u"null"_s, u"-"_s},
                        &log);
    static const QRegularExpression all(u"All:([0-9.]+)"_s);
    const QRegularExpressionMatch match = all.match(QString::fromLocal8Bit(log));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

void measureFits(const QStringList &sources, const QTemporaryDir &dir) {
    // About 1 Mbit/s (the picture steps down to 720 lines) and 3 Mbit/s.
    const qint64 sizes[] = {4000000, 12000000};
    int pairs = 0;
    int within = 0;
    std::vector<double> used;
    for (const QString &source : sources) {
        for (const qint64 size : sizes) {
            const QString folder = dir.filePath(u"fit-%1"_s.arg(pairs));
            const qint64 bytes = fitted(source, size, folder);
            ++pairs;
            if (bytes > 0 && bytes <= size)
                ++within;
            used.push_back(bytes > 0 ? double(bytes) / double(size) : 0);
            std::printf("  %s in %lld bytes: %lld bytes (%.3f of it)\n",
                        qPrintable(QFileInfo(source).completeBaseName()), size, bytes,
                        bytes > 0 ? double(bytes) / double(size) : 0);
            QDir(folder).removeRecursively();
        }
    }
    printFigure("fit_size_within_limit", 100.0 * within / pairs, "%", 1);
    printFigure("fit_size_used", median(used), "of the chosen size");
}

void measureAgainstPeer(const QStringList &sources, const QTemporaryDir &dir) {
    const QString peer = QStandardPaths::findExecutable(u"HandBrakeCLI"_s);
    if (peer.isEmpty()) {
        std::printf("fit_size_ssim_vs_peer: skipped (HandBrakeCLI is missing; "
                    "apt install handbrake-cli)\n");
        return;
    }
    std::vector<double> differences;
    for (const QString &source : sources) {
        const QString name = QFileInfo(source).completeBaseName();
        const QString theirs = dir.filePath(name + u"-peer.mp4"_s);
        QByteArray log;
        if (!SizeBenchClips::run(peer, {u"-Z"_s, peerPreset, u"-i"_s, source, u"-o"_s, theirs},
                                 &log)) {
            std::fprintf(stderr, "  HandBrakeCLI failed on %s: %s\n", qPrintable(name),
                         log.right(300).constData());
            continue;
        }
        const qint64 size = QFileInfo(theirs).size();
        const QString folder = dir.filePath(u"ours-"_s + name);
        const qint64 bytes = fitted(source, size, folder);
        if (bytes <= 0)
            continue;
        const double ourSsim = ssim(QDir(folder).filePath(name + u".mp4"_s), source);
        const double theirSsim = ssim(theirs, source);
        std::printf("  %s in %lld bytes (HandBrake's): ours %lld bytes, SSIM %.4f; HandBrake's "
                    "SSIM %.4f\n",
                    qPrintable(name), size, bytes, ourSsim, theirSsim);
        differences.push_back(ourSsim - theirSsim);
    }
    if (differences.empty()) {
        std::printf("fit_size_ssim_vs_peer: skipped (no comparison succeeded)\n");
        return;
    }
    double sum = 0;
    for (const double difference : differences)
        sum += difference;
    printFigure("fit_size_ssim_vs_peer", sum / double(differences.size()), "SSIM", 4);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList sources = SizeBenchClips::makeAll(QDir(dir.path()), sourceSeconds);
    if (sources.isEmpty())
        return 1;
    measureFits(sources, dir);
    // Against the peer, the sources that move as a camera's do: detail with
    // grain, fast motion and cuts; the still and the test pattern under
    // heavy noise test the rate control, not the picture.
    measureAgainstPeer({sources.at(0), sources.at(3), sources.at(4)}, dir);
    return 0;
}
