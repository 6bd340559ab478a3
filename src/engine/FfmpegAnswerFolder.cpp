/*
 * A function-local static makes one folder per process, shared by every later call.
 */
#include "FfmpegAnswerFolder.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

QString ffmpegAnswerFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + u"/trellin-ffmpeg-answers-XXXXXX"_s);
    return folder.isValid() ? folder.path() : QString();
}
