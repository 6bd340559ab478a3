#include "EncoderThreads.h"

#include <QThread>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

int EncoderThreads::forRate(const QString &encoder, double frames, int ownThreads) {
    if (encoder != u"libx264"_s || frames <= 0)
        return 0;
    const int threads = std::max(1, int(std::floor(frames / framesPerThread)));
    return threads < ownThreads ? threads : 0;
}

int EncoderThreads::x264OwnThreads() {
    return QThread::idealThreadCount() * 3 / 2;
}
