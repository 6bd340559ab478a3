#pragma once

#include <QString>

// Finds the FFmpeg program: the file named by TRELLIN_FFMPEG when that is
// set, otherwise `ffmpeg` on PATH.
class FfmpegLocator {
public:
    struct Result {
        QString path;  // absolute path, empty when not found
        QString error; // one line saying why it was not found
    };

    static Result locate();
};
