#include "FfmpegLacking.h"

#include <QFile>
#include <QStandardPaths>

bool writeFfmpegLacking(const QString &path, const QString &encoder) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    const QByteArray quoted = "'" + QFile::encodeName(ffmpeg) + "'";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("#!/bin/sh\n"
               "case \" $* \" in *\" -encoders \"*) " +
               quoted + " \"$@\" | grep -v -w -e '" + encoder.toUtf8() +
               "'; exit 0;; esac\n"
               "exec " +
               quoted + " \"$@\"\n");
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
