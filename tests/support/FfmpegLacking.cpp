/*
 * The script filters ffmpeg's answer when its arguments hold -encoders, and hands each other call
 * over by exec.
 */
#include "FfmpegLacking.h"

#include "FfmpegWrapper.h"

bool writeFfmpegLacking(const QString &path, const QString &encoder) {
    return writeFfmpegWrapper(path, [&encoder](const QByteArray &ffmpeg) -> QByteArray {
        return "case \" $* \" in *\" -encoders \"*) " + ffmpeg + " \"$@\" | grep -v -w -e '" +
               encoder.toUtf8() + "'; exit 0;; esac\nexec " + ffmpeg + " \"$@\"\n";
    });
}
