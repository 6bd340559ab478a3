#include "ConverterAdapter.h"

#include "ChildProcess.h"
#include "ContractCommandLine.h"
#include "EncoderCatalogue.h"
#include "FfmpegLocator.h"
#include "FfmpegTranslator.h"
#include "TemporaryOutput.h"
#include "TerminationSignals.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Relative paths are made absolute, which also keeps a name that begins with
// a dash from being read as an option. Anything with a scheme is left alone.
QString absolute(const QString &path) {
    if (path.contains(u"://"_s))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

// Same file on disk, through links of either kind.
bool isSameFile(const QString &a, const QString &b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

void ConverterAdapter::say(const QString &line) {
    const QByteArray text = u"avformat.dll: "_s.toLocal8Bit() + line.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

int ConverterAdapter::run(const QStringList &arguments) {
    const ContractCommandLine line = ContractCommandLine::parse(arguments);
    if (!line.isValid()) {
        say(line.error());
        return usageError;
    }
    const FfmpegLocator::Result ffmpeg = FfmpegLocator::locate();
    if (ffmpeg.path.isEmpty()) {
        say(ffmpeg.error);
        return ffmpegMissing;
    }
    const QString input = absolute(line.input());
    // Through a link to an existing file, the file is replaced, not the link.
    QString output = absolute(line.output());
    if (const QFileInfo info(output); info.isSymLink() && info.exists())
        output = info.canonicalFilePath();
    if (isSameFile(input, output)) {
        say(u"The output file would replace the input file \"%1\""_s.arg(line.input()));
        return usageError;
    }
    if (!line.has(u"y"_s) && QFileInfo::exists(output)) {
        // FFmpeg's own words for this case.
        say(u"File '%1' already exists. Exiting."_s.arg(line.output()));
        return 1;
    }
    return convert(line, ffmpeg.path, input, output);
}

int ConverterAdapter::convert(const ContractCommandLine &line, const QString &ffmpeg,
                              const QString &input, const QString &output) {
    TemporaryOutput temporary(output);
    QString error;
    if (!temporary.create(&error)) {
        say(error);
        return 1;
    }
    EncoderCatalogue catalogue([&ffmpeg] {
        return QString::fromLocal8Bit(
            ChildProcess::captureOutput(ffmpeg, {u"-hide_banner"_s, u"-encoders"_s}));
    });
    const FfmpegTranslator::Result translated =
        FfmpegTranslator::translate(line, input, temporary.path(), catalogue);
    for (const QString &notice : translated.notices)
        say(notice);

    if (const int signal = TerminationSignals::pendingStop())
        return 128 + signal;
    ChildProcess child;
    if (!child.start(ffmpeg, translated.arguments)) {
        say(u"Cannot start FFmpeg \"%1\""_s.arg(ffmpeg));
        return ffmpegMissing;
    }
    const int status = supervise(child, temporary);
    if (status != 0)
        return status;
    if (!temporary.commit(&error)) {
        say(error);
        return 1;
    }
    return 0;
}

// Waits for FFmpeg. A stop signal removes the temporary file at once, so that
// nothing is left even when a kill follows, and ends the run as stopped.
int ConverterAdapter::supervise(ChildProcess &child, TemporaryOutput &temporary) {
    int stoppedBy = 0;
    const int status = child.waitFor(
        [&](int signal) {
            stoppedBy = signal;
            temporary.remove();
        },
        stopGraceMs);
    if (!stoppedBy)
        stoppedBy = TerminationSignals::pendingStop();
    if (stoppedBy)
        return 128 + stoppedBy;
    return status;
}
