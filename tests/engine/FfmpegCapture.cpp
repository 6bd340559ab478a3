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
