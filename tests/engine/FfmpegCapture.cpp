#include "FfmpegCapture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

bool FfmpegCapture::available() {
    return !QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty();
}

QByteArray FfmpegCapture::run(const QStringList &arguments, int *exitCode) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(u"ffmpeg"_s, arguments);
    if (!process.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAll();
}

bool FfmpegCapture::makeClip(const QString &path, int seconds) {
    const QString length = QString::number(seconds);
    int exitCode = -1;
    run({u"-nostdin"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
         "testsrc=size=160x120:rate=25:duration="_L1 + length, u"-f"_s, u"lavfi"_s, u"-i"_s,
         "sine=frequency=440:duration="_L1 + length, u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s,
         u"pcm_s16le"_s, path},
        &exitCode);
    return exitCode == 0;
}
