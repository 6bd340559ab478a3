#pragma once

#include <QString>

// Writes `path`, a stand-in for ffmpeg that runs the ffmpeg on PATH reading
// its input at the speed of playback, so that a clip of 20 seconds keeps a
// conversion busy for 20 seconds on any machine. Point TRELLIN_FFMPEG at it.
// Answers false when ffmpeg is missing or the file cannot be written.
bool writeRealtimeFfmpeg(const QString &path);
