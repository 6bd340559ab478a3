#include "RealtimeFfmpeg.h"

#include "FfmpegWrapper.h"

bool writeRealtimeFfmpeg(const QString &path) {
    // The encoder list is asked for apart; it has no input to slow down.
    return writeFfmpegWrapper(path, [](const QByteArray &ffmpeg) -> QByteArray {
        return "case \" $* \" in *\" -encoders \"*) exec " + ffmpeg + " \"$@\";; esac\nexec " +
               ffmpeg + " -re \"$@\"\n";
    });
}
