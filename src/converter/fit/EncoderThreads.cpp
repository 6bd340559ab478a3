#include "EncoderThreads.h"

#include <QThread>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What x264 takes by itself: one and a half threads a processor it may use.
int x264OwnThreads() {
    return QThread::idealThreadCount() * 3 / 2;
}

} // namespace

int EncoderThreads::forRate(const QString &encoder, double frames) {
    if (encoder != u"libx264"_s || frames <= 0)
        return 0;
    const int threads = std::max(1, int(std::floor(frames / framesPerThread)));
    return threads < x264OwnThreads() ? threads : 0;
}
