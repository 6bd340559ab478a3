/*
 * Turns frame rates into text for FFmpeg or for display, and reads fractions or decimals back.
 */
#include "FrameRate.h"

#include <QStringList>

#include <cmath>

QString FrameRate::text() const {
    if (denominator == 1)
        return QString::number(numerator);
    return QString::number(numerator) + u'/' + QString::number(denominator);
}

QString FrameRate::shown() const {
    return QString::number(std::round(value() * 1000) / 1000, 'g', 8);
}

FrameRate FrameRate::parse(const QString &text) {
    const QStringList parts = text.split(u'/');
    bool numberOk = false;
    bool denominatorOk = true;
    if (parts.size() == 2) {
        const FrameRate rate{parts.at(0).toInt(&numberOk), parts.at(1).toInt(&denominatorOk)};
        return numberOk && denominatorOk && rate.isValid() ? rate : FrameRate{};
    }
    const double value = text.toDouble(&numberOk);
    // !(value > 0) also turns away NaN, and the upper limit keeps value * 1000 within an int.
    if (!numberOk || !(value > 0) || value > 1e6)
        return {};
    // 29.97 and 23.976 are the NTSC rates 30000/1001 and 24000/1001.
    for (const int base : {24, 30, 60}) {
        const double ntsc = base * 1000.0 / 1001;
        // 29.97 is about 0.00003 from 30000/1001 and matches, while 30 is 0.03 away and stays
        // whole.
        if (std::abs(value - ntsc) < 0.006)
            return {base * 1000, 1001};
    }
    if (value == std::floor(value))
        return {int(value), 1};
    // 12.5 becomes 12500/1000, unreduced; a value below 0.0005 rounds to 0/1000, which is invalid.
    return {int(std::lround(value * 1000)), 1000};
}
