#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Writes `path`, an executable shell script standing in for the ffmpeg on
// PATH: "#!/bin/sh" followed by `body`, given that ffmpeg's path quoted for
// the shell. Answers false when ffmpeg is missing or the file cannot be
// written.
bool writeFfmpegWrapper(const QString &path,
                        const std::function<QByteArray(const QByteArray &quotedFfmpeg)> &body);
