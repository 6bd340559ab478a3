#pragma once

#include <QString>

// Writes `path`, a stand-in for ffmpeg that runs the ffmpeg on PATH but
// leaves `encoder` out of its encoder list, as an FFmpeg built without that
// library would. Point TRELLIN_FFMPEG at it. Answers false when ffmpeg is
// missing or the file cannot be written.
bool writeFfmpegLacking(const QString &path, const QString &encoder);
