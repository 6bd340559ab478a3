/*
 * Finds ffmpeg, lets the caller's function build the script around its quoted path, then makes the
 * file executable.
 */
#include "FfmpegWrapper.h"

#include <QFile>
#include <QStandardPaths>

bool writeFfmpegWrapper(const QString &path,
                        const std::function<QByteArray(const QByteArray &quotedFfmpeg)> &body) {
    // Looked up now, so the script holds a full path and does not search PATH when it runs.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("#!/bin/sh\n" + body("'" + QFile::encodeName(ffmpeg) + "'"));
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
