// How good the expected size is, and how long finding it takes, with the
// converter's estimate (avformat.dll --estimate) as the window and
// trellin-convert ask it:
//   estimate_error_median  median of |estimate - size| / size over the
//                          clips and profiles below (target <= 0.10)
//   estimate_error_p90     the error that 90 % of them stay within
//                          (target <= 0.25)
//   estimate_seconds       the estimate of a 10-minute 1080p input with
//                          "MP4 (H.264 + AAC)" on two processors, median of
//                          three (target <= 3)
// The sources are made at run time; the conversions run in full to know
// the size they really give.
#include "AVC.h"
#include "BenchFigures.h"
#include "ConversionRequest.h"
#include "ConverterContract.h"
#include "SizeBenchClips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <sched.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every one of the five generated clips is converted in full with each of the six profiles, so 30
// conversions and 30 estimates stand behind the two error figures; a longer clip lengthens all of
// them.
constexpr double sourceSeconds = 20;
constexpr double longSourceSeconds = 600;
constexpr int timedRuns = 3;

// Constant quality, quality kept (-sameq), fixed rates and a size limit.
const QStringList profiles = {u"MP4 (H.264 + AAC)"_s,      u"MP4 (H.265 + AAC)"_s,
                              u"WebM (VP9 + Opus)"_s,      u"AVI (MPEG4-XviD-Best Quality)"_s,
                              u"FLV (Flash Live Video)"_s, u"MP4 for sharing (fits in 10 MB)"_s};

// One command line serves both the estimate and the real conversion, so the two can't differ in
// their settings. The last argument must be the output file, since measureErrors reads the size
// from there.
struct Conversion {
    QString converter;
    QStringList arguments;
};

// The job lives only as long as this call. It is set up from the profile's name alone, and what is
// kept of it is the converter's path and arguments.
Conversion conversionOf(const QString &profile, const QString &source, const QString &folder) {
    AVC job(nullptr);
    job.setApplicationFolder(QCoreApplication::applicationDirPath());
    ConversionChoices choices;
    choices.profileName = profile;
    choices.inputPath = source;
    choices.outputFolder = folder;
    choices.inputFileTitle = QFileInfo(source).fileName();
    prepareConversion(job, choices, {});
    return {job.converterPath(), job.converterArguments(true)};
}

// The converter's estimate in bytes and seconds; -1 when it gave none.
std::pair<qint64, double> estimateOf(const Conversion &conversion, bool onTwoProcessors = false) {
    QProcess process;
    // With both streams merged, the answer is found whichever one it was printed to, and a failure
    // can be shown with all that was said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The modifier runs in the child just before the converter replaces it. The limit to
    // processors 0 and 1 therefore holds for the converter and what it starts, while this program
    // keeps all of its own.
    if (onTwoProcessors)
        process.setChildProcessModifier([] {
            cpu_set_t processors;
            CPU_ZERO(&processors);
            CPU_SET(0, &processors);
            CPU_SET(1, &processors);
            ::sched_setaffinity(0, sizeof processors, &processors);
        });
    process.start(conversion.converter,
                  QStringList{QString::fromLatin1(ConverterContract::estimateMode)} +
                      conversion.arguments);
    process.waitForFinished(300000);
    // Multiline matching lets ^ and $ stand at line ends, so the answer may come between other
    // lines of output. The fixed text is escaped because it is not a pattern.
    static const QRegularExpression answer(
        u"^%1(\\d+) bytes, (\\d+) seconds$"_s.arg(
            QRegularExpression::escape(QString::fromLatin1(ConverterContract::estimateAnswer))),
        QRegularExpression::MultilineOption);
    const QString said = QString::fromLocal8Bit(process.readAll());
    const QRegularExpressionMatch match = answer.match(said);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "  the converter said: %s\n", qPrintable(said.trimmed()));
        return {-1, -1};
    }
    return {match.captured(1).toLongLong(), match.captured(2).toDouble()};
}

// Nearest rank, without interpolation: the result is a value that was really measured. The list is
// taken by copy because sorting reorders it.
double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 30 errors and a share of 0.9, ceil(27) - 1 gives index 26, the 27th smallest, which
    // leaves three errors above it.
    const auto at = size_t(std::ceil(share * double(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void measureErrors(const QStringList &sources, const QTemporaryDir &dir) {
    std::vector<double> errors;
    for (const QString &profile : profiles) {
        for (const QString &source : sources) {
            // All pairs use this same folder, so it is removed after each one, once the size has
            // been read; no file of an earlier pair can then be measured.
            const QString folder = dir.filePath(u"out"_s);
            const Conversion conversion = conversionOf(profile, source, folder);
            const auto [bytes, seconds] = estimateOf(conversion);
            QDir().mkpath(folder);
            QElapsedTimer clock;
            // This time is only printed next to the predicted seconds; no figure is made from it.
            clock.start();
            const bool converted = SizeBenchClips::run(conversion.converter, conversion.arguments);
            const double took = double(clock.elapsed()) / 1000;
            const qint64 size = QFileInfo(conversion.arguments.last()).size();
            QDir(folder).removeRecursively();
            if (!converted || size <= 0 || bytes < 0) {
                std::fprintf(stderr, "  %s of %s: no %s\n", qPrintable(profile),
                             qPrintable(QFileInfo(source).fileName()),
                             bytes < 0 ? "estimate" : "conversion");
                // A failure counts as an error of 100 %, so it worsens the figures instead of
                // dropping out of them.
                errors.push_back(1);
                continue;
            }
            // An estimate of 9 MB for a file of 10 MB gives 0.1, and so does one of 11 MB.
            const double error = std::abs(double(bytes) - double(size)) / double(size);
            errors.push_back(error);
            std::printf("  %s, %s: estimated %lld bytes in %.0f s, made %lld bytes in %.1f s "
                        "(error %.3f)\n",
                        qPrintable(profile), qPrintable(QFileInfo(source).completeBaseName()),
                        bytes, seconds, size, took, error);
        }
    }
    printFigure("estimate_error_median", median(errors), "of the size");
    printFigure("estimate_error_p90", percentile(errors, 0.9), "of the size");
}

void measureSeconds(const QTemporaryDir &dir) {
    const QString source = dir.filePath(u"ten-minutes.mp4"_s);
    const SizeBenchClips::Source pattern{"ten-minutes", "testsrc2=size=1920x1080:rate=30"};
    if (!SizeBenchClips::make(source, pattern, longSourceSeconds))
        return;
    // Only estimates are asked for with this command line; the ten minutes are never converted.
    const Conversion conversion = conversionOf(u"MP4 (H.264 + AAC)"_s, source, dir.path());
    std::vector<double> times;
    for (int run = 0; run < timedRuns; ++run) {
        QElapsedTimer clock;
        // The clock includes starting the converter, as someone waiting for the answer would feel
        // it.
        clock.start();
        const auto [bytes, seconds] = estimateOf(conversion, true);
        times.push_back(double(clock.elapsed()) / 1000);
        std::printf("  ten minutes of 1080p: about %lld bytes, %.0f s, found in %.2f s\n", bytes,
                    seconds, times.back());
    }
    printFigure("estimate_seconds", median(times), "s", 2);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The converters share FFmpeg's answers about itself, as the window's do.
    const QString answers = dir.filePath(u"answers"_s);
    QDir().mkpath(answers);
    QFile::setPermissions(answers, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Child processes inherit the environment as it is when they start, so this must come before
    // the first estimate. The folder has also served all runs of measureErrors by the time
    // measureSeconds takes its times.
    qputenv(ConverterContract::answerFolderVariable, answers.toLocal8Bit());
    const QStringList sources = SizeBenchClips::makeAll(QDir(dir.path()), sourceSeconds);
    if (sources.isEmpty())
        return 1;
    measureErrors(sources, dir);
    measureSeconds(dir);
    return 0;
}
