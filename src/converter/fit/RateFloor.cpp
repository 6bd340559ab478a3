/*
 * Reads a bit rate as FFmpeg writes it and words a refusal when it lies below the floor for video
 * or sound. Both public refusal functions convert the text with kilobits and leave the comparison
 * and the message to refusal. An empty result means there is no objection here.
 */
#include "RateFloor.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace RateFloor {

namespace {

// FFmpeg's multiples of a bit per second; "Ki"-style binary ones are rare
// in rates and left to FFmpeg.
double unitFactor(QChar unit) {
    switch (unit.unicode()) {
    case u'k':
    case u'K':
        return 1e3;
    case u'M':
        return 1e6;
    case u'G':
        return 1e9;
    // An unknown unit makes the whole product 0, which kilobits reports as unreadable.
    default:
        return 0;
    }
}

QString shownKilobits(double kbits) {
    return QLocale::c().toString(kbits, 'g', 3);
}

QString refusal(const QString &kind, const QString &given, double kbits, double floor,
                const QString &example, const QString &what) {
    // 0 stands for a rate that could not be read, which is not refused here. The floor itself
    // passes: for video 16k is accepted and 15k refused.
    if (kbits <= 0 || kbits >= floor)
        return {};
    // All values go into one arg call, so a "%2" inside the user's own text is not replaced in
    // turn.
    return u"The %1 bit rate \"%2\" is %3 kbit/s, too low for %4. Choose %5 kbit/s or more, for "
           u"example %6."_s.arg(kind, given, shownKilobits(kbits), what, shownKilobits(floor),
                                example);
}

} // namespace

// "1.5M" splits into 1.5 and 1e6 and gives 1500; "64000" has no unit and gives 64.
double kilobits(const QString &ffmpegValue) {
    QString number = ffmpegValue.trimmed();
    double factor = 1;
    if (!number.isEmpty() && !number.back().isDigit() && number.back() != u'.') {
        factor = unitFactor(number.back());
        number.chop(1);
    }
    bool ok = false;
    const double bits = number.toDouble(&ok) * factor;
    return ok && bits > 0 ? bits / 1000 : 0;
}

QString videoRefusal(const QString &given, const QString &ffmpegValue) {
    return refusal(u"video"_s, given, kilobits(ffmpegValue), videoKilobits, u"360k"_s,
                   u"a watchable picture"_s);
}

QString soundRefusal(const QString &given, const QString &ffmpegValue) {
    return refusal(u"sound"_s, given, kilobits(ffmpegValue), soundKilobits, u"64k"_s,
                   u"sound worth hearing"_s);
}

} // namespace RateFloor
