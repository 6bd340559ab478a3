#include "ConverterAdapter.h"

#include "BlockedStopSignals.h"
#include "ChildProcess.h"
#include "EncoderCatalogue.h"
#include "FfmpegLocator.h"
#include "FfmpegLog.h"
#include "FfmpegTranslator.h"
#include "FfmpegUrl.h"
#include "TemporaryOutput.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void writeAll(const QByteArray &text) {
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::write(STDERR_FILENO, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray quoted(const QByteArray &name) {
    return '"' + name + '"';
}

} // namespace

int ConverterAdapter::run(const QList<QByteArray> &arguments) {
    QStringList texts;
    for (const QByteArray &argument : arguments)
        texts << QString::fromLocal8Bit(argument);
    const ContractCommandLine line = ContractCommandLine::parse(texts);
    if (!line.isValid()) {
        writeAll(line.error().toLocal8Bit() + '\n');
        return usageError;
    }
    const FfmpegLocator::Result ffmpeg = FfmpegLocator::locate();
    if (ffmpeg.path.isEmpty()) {
        writeAll(ffmpeg.error.toLocal8Bit() + '\n');
        return ffmpegMissing;
    }
    const OutputDestination destination =
        OutputDestination::check(arguments.at(line.outputIndex()), line.value(u"f"_s));
    if (!destination.isValid()) {
        writeAll(destination.error() + '\n');
        return destination.errorStatus();
    }
    return ConverterAdapter(line, QFile::encodeName(ffmpeg.path), arguments.at(line.inputIndex()),
                            destination)
        .convert();
}

ConverterAdapter::ConverterAdapter(const ContractCommandLine &line, const QByteArray &ffmpeg,
                                   const QByteArray &input, const OutputDestination &destination)
    : m_line(line), m_ffmpeg(ffmpeg), m_input(input), m_destination(destination) {}

int ConverterAdapter::convert() {
    const QByteArray inputName = ffmpegInputName(m_input);
    if (isOwnInput(inputName)) {
        fail("The output file would replace the input file " + quoted(m_input));
        return usageError;
    }
    if (!m_line.has(u"y"_s) && m_destination.exists()) {
        // FFmpeg's own words for this case.
        fail("File '" + m_destination.given() + "' already exists. Exiting.");
        return 1;
    }
    TemporaryOutput temporary(m_destination.target(), m_destination.given());
    if (const int error = temporary.create()) {
        fail("Cannot write to " + quoted(m_destination.given()) + ": " + std::strerror(error));
        return 1;
    }
    EncoderCatalogue catalogue([this] { return listEncoders(); });
    const FfmpegTranslator::Result translated = FfmpegTranslator::translate(m_line, catalogue);
    for (const QString &notice : translated.notices)
        say(notice);
    if (const int signal = BlockedStopSignals::stopSignal())
        return 128 + signal;
    return runFfmpeg(translated.arguments(inputName, temporary.path()), temporary);
}

// A plain path is passed so that FFmpeg cannot read it as a URL or an
// option: absolute, or behind "./". A name with a scheme is a URL for FFmpeg,
// unless it names a file that exists here ("my:clip.avi"); "file:" always is.
QByteArray ConverterAdapter::ffmpegInputName(const QByteArray &input) {
    const QByteArray scheme = FfmpegUrl::scheme(input);
    struct stat info {};
    const bool isPath =
        scheme.isEmpty() || (scheme != "file" && ::lstat(input.constData(), &info) == 0);
    if (!isPath || input.startsWith('/'))
        return input;
    return "./" + input;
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

QString ConverterAdapter::listEncoders() {
    QByteArray listing;
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::StandardOutput;
    how.onOutput = [&listing](QByteArrayView chunk) {
        listing += chunk.first(std::min(chunk.size(), listingSizeLimit - listing.size()));
        return listing.size() < listingSizeLimit;
    };
    how.stopGraceMs = 0;
    how.timeLimitMs = listingTimeLimitMs;
    const ChildProcess::Ending ending =
        ChildProcess::run(m_ffmpeg, {"-hide_banner", "-encoders"}, how);
    if (ending.timedOut)
        say(u"FFmpeg did not list its encoders within %1 s; only its built-in encoders are used"_s
                .arg(listingTimeLimitMs / 1000));
    else if (ending.cutShort)
        say(u"FFmpeg's list of encoders is longer than %1 bytes; only its beginning is read"_s.arg(
            listingSizeLimit));
    return QString::fromLocal8Bit(listing);
}

// FFmpeg's log is passed on as it comes and read on the way. A stop signal
// removes the temporary file at once, so that nothing is left even when a
// kill follows, and ends the run as stopped.
int ConverterAdapter::runFfmpeg(const QList<QByteArray> &arguments, TemporaryOutput &temporary) {
    FfmpegLog log(temporary.path());
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::StandardError;
    how.copyTo = STDERR_FILENO;
    how.onOutput = [&log](QByteArrayView chunk) {
        log.feed(chunk);
        return true;
    };
    how.onStop = [&temporary](int) { temporary.remove(); };
    how.stopGraceMs = stopGraceMs;
    const ChildProcess::Ending ending = ChildProcess::run(m_ffmpeg, arguments, how);
    log.finish();
    m_logEndsInsideLine = !log.endsWithLineEnd();
    if (!ending.started) {
        fail("Cannot start FFmpeg " + quoted(m_ffmpeg) + ": " + std::strerror(errno));
        return ffmpegMissing;
    }
    if (const int signal = BlockedStopSignals::stopSignal())
        return 128 + signal;
    return judge(ending.status, log, temporary);
}

// FFmpeg's exit status is not enough: FFmpeg 5.1 ends with 0 after failing
// to write the end of the file, and with nothing written at all.
int ConverterAdapter::judge(int status, const FfmpegLog &log, TemporaryOutput &temporary) {
    if (status != 0)
        return reportFailure(log, status);
    if (log.reportsWriteError())
        return reportFailure(log, 1);
    if (temporary.size() <= 0) {
        fail("Nothing was written to " + quoted(m_destination.given()));
        return 1;
    }
    if (const int signal = BlockedStopSignals::stopSignal())
        return 128 + signal;
    if (const QByteArray reason = temporary.commit(); !reason.isEmpty()) {
        fail("Cannot write to " + quoted(m_destination.given()) + ": " + reason);
        return 1;
    }
    return 0;
}

// Ends with the line that says best why, unless FFmpeg already ended on it.
int ConverterAdapter::reportFailure(const FfmpegLog &log, int status) {
    QByteArray line = log.failureLine(m_destination.given());
    if (line.isEmpty() && status > 128)
        line = "FFmpeg was ended by signal " + QByteArray::number(status - 128);
    else if (line.isEmpty())
        line = "FFmpeg failed with exit status " + QByteArray::number(status);
    if (line != log.lastLine() || m_logEndsInsideLine)
        fail(line);
    return status;
}

void ConverterAdapter::say(const QString &notice) {
    writeAll("avformat.dll: " + notice.toLocal8Bit() + '\n');
}

// The line a failed run ends with; the window shows it after
// "Conversion failed: ", so it carries no program name.
void ConverterAdapter::fail(const QByteArray &line) {
    writeAll((m_logEndsInsideLine ? "\n" : "") + line + '\n');
    m_logEndsInsideLine = false;
}
