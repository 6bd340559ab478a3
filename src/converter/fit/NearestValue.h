#pragma once

#include "capabilities/FrameRate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The value an encoder or a container takes that lies nearest to the one
// asked for. Each returns the asked value itself when it is taken, and when
// nothing limits it (an empty list).
namespace NearestValue {

// A sample rate or bit rate. Ties go to the higher one: it keeps more of
// the sound.
int number(int asked, const QList<int> &taken);
// Ties go to fewer channels.
int channels(int asked, const QSet<int> &taken);
FrameRate frameRate(FrameRate asked, const QList<FrameRate> &taken);
// The nearest picture format: the same chroma layout and bit depth where
// there is one, then the same family (YUV, RGB, grey), then the first taken.
QString pixelFormat(const QString &asked, const QStringList &taken);

} // namespace NearestValue
