#pragma once

#include "plan/FfmpegTranslator.h"

#include <QByteArray>

class FfmpegCapabilities;
class FfmpegLog;

// The line a failed FFmpeg run ends with, in the user's terms: FFmpeg's
// most telling error line with the destination's name for the temporary
// file, rewritten into the adapter's own explanation where FFmpeg names a
// choice that cannot work (a codec the container cannot hold, an encoder or
// format it lacks), and a crash named as one.
namespace FailureExplanation {

// `input` is the input as the command line named it.
QByteArray text(const FfmpegLog &log, int status, const QByteArray &destination,
                const QByteArray &input, const FfmpegTranslator::Result &plan,
                FfmpegCapabilities &capabilities);

// The notice that keeps FFmpeg's own line beneath the adapter's words:
// "FFmpeg said: Output file #0 does not contain any stream".
QString ffmpegSaid(const QByteArray &ffmpegLine);

// Whether an exit status above 128 means that FFmpeg crashed, rather than
// that it was stopped.
bool isCrash(int status);

} // namespace FailureExplanation
