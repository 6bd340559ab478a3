#include "FitInside.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace FitInside {

namespace {

// A shape within half a percent of the target's is left as it is: the
// scale to the size is then the only change, as for any fixed size.
constexpr double sameShape = 0.005;

QString decimal(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

double shownAspect(const MediaStream &picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return 0;
    const double aspect = picture.width * picture.sampleAspect / picture.height;
    const bool onItsSide = std::fmod(std::abs(picture.rotation) + 45, 180) > 90;
    return onItsSide ? 1 / aspect : aspect;
}

double parseAspect(const QString &text) {
    const QStringList parts = text.split(u':');
    bool ok = false;
    if (parts.size() == 1) {
        const double value = text.toDouble(&ok);
        return ok && value > 0 ? value : 0;
    }
    bool okBelow = false;
    const double above = parts.at(0).toDouble(&ok);
    const double below = parts.size() == 2 ? parts.at(1).toDouble(&okBelow) : 0;
    return ok && okBelow && above > 0 && below > 0 ? above / below : 0;
}

// The picture's width and height in the box: the box's full width for a
// wider picture, its full height for a taller one ("dar" is the picture's
// shape as FFmpeg's scale filter sees it), rounded down to even numbers
// for 4:2:0 pictures; then the black bars around it.
QStringList filters(const PictureSize &size, double targetAspect, double sourceAspect) {
    if (!size.isValid())
        return {};
    const double target =
        targetAspect > 0 ? targetAspect : double(size.width) / double(size.height);
    if (sourceAspect > 0 && std::abs(sourceAspect / target - 1) < sameShape)
        return {};
    const QString width = QString::number(size.width);
    const QString height = QString::number(size.height);
    return {u"scale=w='trunc(min(%1,%2*dar)/2)*2':h='trunc(min(%3,%4/dar)/2)*2'"_s.arg(
                width, decimal(size.width / target), height, decimal(size.height * target)),
            u"setsar=1"_s, u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black"_s.arg(width, height)};
}

} // namespace FitInside
