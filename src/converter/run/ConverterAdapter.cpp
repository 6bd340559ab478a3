#include "ConverterAdapter.h"

#include "ConverterContract.h"
#include "DiskWrite.h"
#include "EncodingRuns.h"
#include "FailureExplanation.h"
#include "FfmpegLog.h"
#include "FfmpegProgress.h"
#include "InputSource.h"
#include "OutputCheck.h"
#include "OutputEstimate.h"
#include "PlannedOutput.h"
#include "StallWatch.h"
#include "TemporaryOutput.h"
#include "capabilities/FfmpegCapabilities.h"
#include "capabilities/LinkedFfmpeg.h"
#include "plan/FfmpegUrl.h"
#include "plan/InputFormatCheck.h"
#include "plan/PictureMemory.h"
#include "plan/SizedTranslation.h"
#include "process/BlockedStopSignals.h"
#include "process/ChildProcess.h"
#include "process/FfmpegAsker.h"
#include "process/FfmpegLocator.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A standard error that cannot be written to (closed) does not stop the
// conversion.
void writeAll(const QByteArray &text) {
    DiskWrite::writeAll(STDERR_FILENO, text);
}

QByteArray quoted(const QByteArray &name) {
    return '"' + name + '"';
}

// An argument as a shell would need it to read it back as one word.
QByteArray shellWord(const QByteArray &argument) {
    static const QByteArray plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                    "0123456789-_.,:/=+%@^";
    const bool isPlain =
        !argument.isEmpty() &&
        std::all_of(argument.cbegin(), argument.cend(), [](char c) { return plain.contains(c); });
    if (isPlain)
        return argument;
    return '\'' + QByteArray(argument).replace('\'', "'\\''") + '\'';
}

constexpr QByteArrayView explainOption = "--explain";
const QByteArrayView estimateOption = ConverterContract::estimateMode;

// Asks this FFmpeg, with the answers that the caller keeps for its other
// conversions.
FfmpegAsker askerFor(const QByteArray &ffmpeg, std::function<void(const QString &)> say) {
    return FfmpegAsker(ffmpeg, std::move(say), FfmpegAnswerStore::fromEnvironment(ffmpeg));
}

// What FFmpeg may read for the input is settled first: an input it must
// not read, or whose pictures would take too much memory, is refused before
// anything else is asked.
FfmpegTranslator::Result planFor(const ContractCommandLine &line, FfmpegCapabilities &capabilities,
                                 const InputSource &source) {
    const InputFormatCheck input =
        InputFormatCheck::of(source.given(), source.name(), source.isOpen());
    const QString refusal =
        !input.refusal.isEmpty()
            ? input.refusal
            : PictureMemory::refusal(input.listing, FfmpegUrl::fileName(source.given()));
    if (!refusal.isEmpty() || BlockedStopSignals::stopSignal() != 0) {
        FfmpegTranslator::Result refused;
        refused.refusal = refusal;
        return refused;
    }
    // Subtitles drawn into the picture are read from the open input too.
    const ContractCommandLine read =
        source.isOpen() ? line.withInput(QString::fromLatin1(source.name())) : line;
    FfmpegTranslator::Result plan =
        SizedTranslation::applies(read)
            ? SizedTranslation::translate(read, capabilities, input.listing, source.given())
            : FfmpegTranslator::translate(read, capabilities, input.listing);
    plan.inputOptions = input.options + PictureMemory::inputOptions();
    plan.inputFormat = input.demuxer;
    plan.inputFormatGuessed = input.formatGuessed;
    plan.listing = input.listing;
    return plan;
}

} // namespace

int ConverterAdapter::run(const QList<QByteArray> &given) {
    const bool explaining = !given.isEmpty() && given.constFirst() == explainOption;
    const bool estimating = !given.isEmpty() && given.constFirst() == estimateOption;
    const QList<QByteArray> arguments = explaining || estimating ? given.mid(1) : given;
    QStringList texts;
    for (const QByteArray &argument : arguments)
        texts << QString::fromLocal8Bit(argument);
    const ContractCommandLine line = ContractCommandLine::parse(texts);
    if (!line.isValid()) {
        writeAll(line.error().toLocal8Bit() + '\n');
        return ConverterContract::usageError;
    }
    const InputSource input = InputSource::of(line, arguments.at(line.inputIndex()));
    if (!input.error().isEmpty()) {
        writeAll(input.error() + '\n');
        return ConverterContract::usageError;
    }
    const FfmpegLocator::Result ffmpeg = FfmpegLocator::locate();
    if (ffmpeg.path.isEmpty()) {
        writeAll(ffmpeg.error.toLocal8Bit() + '\n');
        return ConverterContract::ffmpegMissing;
    }
    const QByteArray &output = arguments.at(line.outputIndex());
    if (explaining || estimating)
        return explain(line, QFile::encodeName(ffmpeg.path), input, output, estimating);
    const qsizetype tree =
        line.valueIndex(QString::fromLatin1(ConverterContract::outputTreeOption).mid(1));
    const OutputDestination destination = OutputDestination::check(
        output, line.value(u"f"_s), tree < 0 ? QByteArray() : arguments.at(tree));
    if (!destination.isValid()) {
        writeAll(destination.error() + '\n');
        return destination.errorStatus();
    }
    return ConverterAdapter(line, QFile::encodeName(ffmpeg.path), input, destination).convert();
}

ConverterAdapter::ConverterAdapter(const ContractCommandLine &line, const QByteArray &ffmpeg,
                                   const InputSource &input, const OutputDestination &destination)
    : m_line(line), m_ffmpeg(ffmpeg), m_input(input), m_destination(destination) {}

// The same choices as a conversion makes, printed instead of run, or the
// size and time they would give; nothing is written and no destination is
// looked at.
int ConverterAdapter::explain(const ContractCommandLine &line, const QByteArray &ffmpeg,
                              const InputSource &input, const QByteArray &output, bool estimating) {
    const FfmpegAsker asker = askerFor(ffmpeg, say);
    FfmpegCapabilities capabilities(asker, &LinkedFfmpeg::answersFor(ffmpeg));
    const FfmpegTranslator::Result plan = planFor(line, capabilities, input);
    if (const std::optional<int> status = endedBeforeStart(plan))
        return *status;
    if (estimating)
        return estimate(ffmpeg, plan, input);
    const EncodingRuns runs(plan, input.isOpen() ? input.name() : input.given(), output, {});
    for (const QList<QByteArray> &run : runs.planned()) {
        QByteArray command = shellWord(ffmpeg);
        for (const QByteArray &argument : run)
            command += ' ' + shellWord(argument);
        say(u"would run: "_s + QString::fromLocal8Bit(command));
    }
    return ConverterContract::converted;
}

// "Estimate: 38600000 bytes, 95 seconds"
int ConverterAdapter::estimate(const QByteArray &ffmpeg, const FfmpegTranslator::Result &plan,
                               const InputSource &input) {
    const OutputEstimate::Result answer =
        OutputEstimate::of(ffmpeg, plan, input.name(), input.descriptor());
    if (answer.stopSignal)
        return ConverterContract::stoppedBy(answer.stopSignal);
    if (!answer.problem.isEmpty()) {
        writeAll(ConverterContract::noEstimate + answer.problem + '\n');
        return ConverterContract::notConverted;
    }
    writeAll(ConverterContract::estimateAnswer + QByteArray::number(answer.bytes) + " bytes, " +
             QByteArray::number(std::lround(answer.seconds)) + " seconds\n");
    return ConverterContract::converted;
}

int ConverterAdapter::convert() {
    const QByteArray &inputName = m_input.name();
    if (isOwnInput(inputName)) {
        fail("The output file would replace the input file " + quoted(m_input.given()));
        return ConverterContract::usageError;
    }
    if (!m_line.has(u"y"_s) && m_destination.exists()) {
        // FFmpeg's own words for this case.
        fail("File '" + m_destination.given() + "' already exists. Exiting.");
        return ConverterContract::notConverted;
    }
    const FfmpegAsker asker = askerFor(m_ffmpeg, say);
    FfmpegCapabilities capabilities(asker, &LinkedFfmpeg::answersFor(m_ffmpeg));
    const FfmpegTranslator::Result plan = planFor(m_line, capabilities, m_input);
    if (const std::optional<int> status = endedBeforeStart(plan))
        return *status;
    TemporaryOutput temporary(m_destination);
    if (const int error = temporary.create()) {
        fail("Cannot write to " + quoted(m_destination.given()) + ": " + std::strerror(error));
        return ConverterContract::notConverted;
    }
    return runFfmpeg(plan, capabilities, inputName, temporary);
}

// Says the plan's notices. A plan that FFmpeg would fail on is refused
// before anything is written or run, with the refusal as the last line.
std::optional<int> ConverterAdapter::endedBeforeStart(const FfmpegTranslator::Result &plan) {
    if (const int signal = BlockedStopSignals::stopSignal())
        return ConverterContract::stoppedBy(signal);
    for (const QString &notice : plan.notices)
        say(notice);
    if (!plan.refusal.isEmpty()) {
        writeAll(plan.refusal.toLocal8Bit() + '\n');
        return ConverterContract::notConverted;
    }
    return std::nullopt;
}

// Every file FFmpeg may read for the input is compared with the destination
// by device and inode, so links of either kind, relative names, ".." and
// "file:" URLs all count.
bool ConverterAdapter::isOwnInput(const QByteArray &inputName) const {
    if (!m_destination.exists())
        return false;
    const struct stat &output = m_destination.status();
    for (const QByteArray &file : FfmpegUrl::localFiles(inputName)) {
        struct stat input {};
        if (::stat(file.constData(), &input) == 0 && input.st_dev == output.st_dev &&
            input.st_ino == output.st_ino)
            return true;
    }
    return false;
}

// FFmpeg's log is passed on as it comes and read on the way. A stop signal
// removes the temporary file at once, so that nothing is left even when a
// kill follows, and ends the run as stopped. An FFmpeg that makes no
// progress for the stall limit is ended, and the run fails. A conversion
// may take several FFmpeg runs (EncodingRuns); the last one's file is
// checked.
int ConverterAdapter::runFfmpeg(const FfmpegTranslator::Result &plan,
                                FfmpegCapabilities &capabilities, const QByteArray &inputName,
                                TemporaryOutput &temporary) {
    EncodingRuns runs(plan, inputName, temporary.path(), m_destination.given());
    if (const int error = runs.prepare()) {
        fail("Cannot make a folder for the encoding passes: " + QByteArray(std::strerror(error)));
        return ConverterContract::notConverted;
    }
    const auto removeAll = [&temporary, &runs](int) {
        temporary.remove();
        runs.removeLogs();
    };
    const OutputCheck check({temporary.path(), m_destination.given(), m_input.given()}, removeAll);
    if (plan.listing.seconds > 0)
        writeAll(ConverterContract::durationLine +
                 QByteArray::number(plan.listing.seconds, 'f', 3) + '\n');
    std::unique_ptr<FfmpegLog> log;
    while (runs.hasNext()) {
        const EncodingRuns::Run run = runs.takeNext();
        if (!run.announcement.isEmpty())
            writeAll(run.announcement + '\n');
        log = std::make_unique<FfmpegLog>(temporary.path());
        const ChildProcess::Ending ending = runOnce(run.arguments, *log, temporary, removeAll);
        if (const std::optional<int> status = endedEarly(ending))
            return *status;
        if (ending.status != 0)
            return reportFailure(*log, ending.status, plan, capabilities,
                                 temporary.fileSystemIsFull() ? diskFull() : QByteArray());
        if (run.writesOutput)
            runs.written(temporary.size());
    }
    if (!runs.problem().isEmpty()) {
        fail(runs.problem());
        return ConverterContract::notConverted;
    }
    return judge(*log, temporary, check, plan, capabilities);
}

// One FFmpeg run, whose log feeds `log` and whose report for programs
// (-progress) tells the caller how far it has come between the log's lines.
ChildProcess::Ending ConverterAdapter::runOnce(const QList<QByteArray> &arguments, FfmpegLog &log,
                                               TemporaryOutput &temporary,
                                               const std::function<void(int)> &onStop) {
    FfmpegProgress progress;
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::StandardError;
    how.copyTo = STDERR_FILENO;
    how.onOutput = [&log](QByteArrayView chunk) {
        log.feed(chunk);
        return true;
    };
    how.passedDescriptors = {temporary.folderDescriptor(), m_input.descriptor()};
    how.progressDescriptor =
        std::max({STDERR_FILENO, temporary.folderDescriptor(), m_input.descriptor()}) + 1;
    how.onProgress = [&progress](QByteArrayView chunk) { progress.feed(chunk); };
    how.betweenLines = [&progress] { return progress.takePositionLine(); };
    how.onStop = onStop;
    how.stopGraceMs = stopGraceMs;
    StallWatch watch(temporary.path(), [&progress] { return progress.blocks(); });
    how.stallLimitMs = StallWatch::limitMs();
    how.progressed = [&watch] { return watch.progressed(); };
    const ChildProcess::Ending ending =
        ChildProcess::run(m_ffmpeg, withProgressReport(arguments, how.progressDescriptor), how);
    log.finish();
    m_logEndsInsideLine = !log.endsWithLineEnd();
    return ending;
}

// A global option, which FFmpeg takes anywhere; it goes before the input.
QList<QByteArray> ConverterAdapter::withProgressReport(QList<QByteArray> arguments,
                                                       int descriptor) {
    const qsizetype input = std::max<qsizetype>(0, arguments.indexOf("-i"));
    arguments.insert(input, "pipe:" + QByteArray::number(descriptor));
    arguments.insert(input, "-progress");
    return arguments;
}

// The status to end with when FFmpeg did not start, was stopped or stalled.
std::optional<int> ConverterAdapter::endedEarly(const ChildProcess::Ending &ending) {
    if (!ending.started) {
        fail("Cannot start FFmpeg " + quoted(m_ffmpeg) + ": " + std::strerror(errno));
        return ConverterContract::ffmpegMissing;
    }
    if (const int signal = BlockedStopSignals::stopSignal())
        return ConverterContract::stoppedBy(signal);
    if (ending.stalled) {
        fail("FFmpeg stopped making progress: nothing new from it for " +
             QByteArray::number(StallWatch::limitMs() / 1000.0) + " s");
        return ConverterContract::notConverted;
    }
    return std::nullopt;
}

// FFmpeg's exit status 0 is not enough: FFmpeg 5.1 ends with 0 after
// failing to write the end of the file (the disk is full then), with nothing
// written at all, and with a file that holds no stream; so the file is also
// checked before it replaces the destination.
int ConverterAdapter::judge(const FfmpegLog &log, TemporaryOutput &temporary,
                            const OutputCheck &check, const FfmpegTranslator::Result &plan,
                            FfmpegCapabilities &capabilities) {
    QByteArray problem;
    if (temporary.size() <= 0)
        problem = "Nothing was written to " + quoted(m_destination.given());
    else if (temporary.fileSystemIsFull())
        problem = diskFull();
    else
        problem = check.problem(
            {plan.listing, PlannedOutput::streams(plan), PlannedOutput::trims(plan.options)});
    if (const int signal = BlockedStopSignals::stopSignal())
        return ConverterContract::stoppedBy(signal);
    if (!problem.isEmpty()) {
        // The file decides; FFmpeg's own words on a failed write, where it
        // gave them, say best why it is incomplete.
        if (log.reportsWriteError())
            return reportFailure(log, ConverterContract::notConverted, plan, capabilities);
        fail(problem);
        return ConverterContract::notConverted;
    }
    if (const QByteArray reason = temporary.commit(); !reason.isEmpty()) {
        fail("Cannot write to " + quoted(m_destination.given()) + ": " + reason);
        return ConverterContract::notConverted;
    }
    return ConverterContract::converted;
}

QByteArray ConverterAdapter::diskFull() const {
    return "Cannot write to " + quoted(m_destination.given()) + ": " + std::strerror(ENOSPC);
}

// Ends with the line that says best why (`known`, when the facts already
// say it), unless FFmpeg already ended on it.
// Where that is the adapter's own words, FFmpeg's line is said first, for
// those who want it.
int ConverterAdapter::reportFailure(const FfmpegLog &log, int status,
                                    const FfmpegTranslator::Result &plan,
                                    FfmpegCapabilities &capabilities, const QByteArray &known) {
    const QByteArray line = !known.isEmpty()
                                ? known
                                : FailureExplanation::text(log, status, m_destination.given(),
                                                           m_input.given(), plan, capabilities);
    const QByteArray ffmpegLine = log.failureLine(m_destination.given());
    if (!ffmpegLine.isEmpty() && ffmpegLine != line) {
        if (m_logEndsInsideLine)
            writeAll("\n");
        m_logEndsInsideLine = false;
        say(FailureExplanation::ffmpegSaid(ffmpegLine));
    }
    if (line != log.lastLine() || m_logEndsInsideLine)
        fail(line);
    return status;
}

void ConverterAdapter::say(const QString &notice) {
    writeAll(QByteArray(ConverterContract::programName) + ": " + notice.toLocal8Bit() + '\n');
}

// The line a failed run ends with; the window shows it after
// "Conversion failed: ", so it carries no program name.
void ConverterAdapter::fail(const QByteArray &line) {
    writeAll((m_logEndsInsideLine ? "\n" : "") + line + '\n');
    m_logEndsInsideLine = false;
}
