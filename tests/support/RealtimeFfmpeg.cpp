#include "RealtimeFfmpeg.h"

#include <QFile>
#include <QStandardPaths>

bool writeRealtimeFfmpeg(const QString &path) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    const QByteArray quoted = "'" + QFile::encodeName(ffmpeg) + "'";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The encoder list is asked for apart; it has no input to slow down.
    file.write(QByteArray("#!/bin/sh\n"
                          "case \" $* \" in *\" -encoders \"*) exec " +
                          quoted + " \"$@\";; esac\n" + "exec " + quoted + " -re \"$@\"\n"));
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
