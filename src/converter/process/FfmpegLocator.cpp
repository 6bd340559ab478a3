#include "FfmpegLocator.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

FfmpegLocator::Result FfmpegLocator::locate() {
    const QString chosen = qEnvironmentVariable("TRELLIN_FFMPEG");
    if (!chosen.isEmpty()) {
        const QFileInfo info(chosen);
        if (info.isFile() && info.isExecutable())
            return {info.absoluteFilePath(), {}};
        return {
            {},
            u"FFmpeg not found: TRELLIN_FFMPEG names \"%1\", which is not an executable file"_s.arg(
                chosen)};
    }
    const QString found = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (found.isEmpty())
        return {{}, u"FFmpeg not found: install ffmpeg or set TRELLIN_FFMPEG to its path"_s};
    return {found, {}};
}
