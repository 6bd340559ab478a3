/*
 * Finds and runs the ffmpeg on the search path, with a limit of 60 seconds.
 */
#include "FfmpegCapture.h"

#include "ProgramRun.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

bool FfmpegCapture::available() {
    return !QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty();
}

QByteArray FfmpegCapture::run(const QStringList &arguments, int *exitCode) {
    const ProgramRun run =
        runProgram(u"ffmpeg"_s, arguments, ProgramOptions().timeout(60000).merged());
    // A timeout returns before exitCode is written, so the caller's value stays untouched.
    if (run.timedOut)
        return {};
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out;
}
