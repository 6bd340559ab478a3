/*
 * Settles on one FFmpeg path or one line of error, with the environment variable taking precedence
 * over the PATH search.
 */
#include "FfmpegLocator.h"

#include "ConverterContract.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

FfmpegLocator::Result FfmpegLocator::locate() {
    const QString variable = QString::fromLatin1(ConverterContract::ffmpegVariable);
    const QString chosen = qEnvironmentVariable(ConverterContract::ffmpegVariable);
    // A variable set to nothing counts as unset. A wrong name is an error and never falls back to
    // PATH.
    if (!chosen.isEmpty()) {
        const QFileInfo info(chosen);
        if (info.isFile() && info.isExecutable())
            return {info.absoluteFilePath(), {}};
        return {{},
                u"FFmpeg not found: %1 names \"%2\", which is not an executable file"_s.arg(
                    variable, chosen)};
    }
    const QString found = QStandardPaths::findExecutable(u"ffmpeg"_s);
    if (found.isEmpty())
        return {{}, u"FFmpeg not found: install ffmpeg or set %1 to its path"_s.arg(variable)};
    return {found, {}};
}
