#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// This build's converter (in TRELLIN_BIN_DIR) with the real FFmpeg, for the
// tests that watch a conversion's progress as it comes.
namespace RealConverter {

// Whether the converter is built and ffmpeg is on PATH.
bool available();
QString folder();

// Writes a stand-in into `folder` that runs the ffmpeg on PATH at the pace
// of playback, so that a clip of a few seconds gives several positions on
// any machine; answers its path, or an empty text.
QString pacedFfmpeg(const QString &folder);

// Everything the converter printed (standard output and error together)
// for these arguments, with `ffmpeg` as its FFmpeg (TRELLIN_FFMPEG).
QByteArray output(const QStringList &arguments, const QString &ffmpeg, int *exitCode);

// Writes a clip of three seconds, picture and sound, into `folder`;
// answers its path, or an empty text.
QString makeClip(const QString &folder);

// A media file's length in seconds as ffprobe reads it; -1 when unknown.
double durationOf(const QString &media);

// Converts `clip` to `destination` with a job on the converter, with
// `ffmpeg` as its FFmpeg, and answers the job's events (EventRecorder), or
// nothing when the run did not end within the time limit.
QStringList convertWithJob(const QString &clip, const QString &destination, const QString &ffmpeg);

// The percentages of the Progress events, in order.
QList<int> percents(const QStringList &events);

} // namespace RealConverter
