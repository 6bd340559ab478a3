/*
 * Writes counts in US English whatever the system locale; only exactly 1 takes the singular, so 0
 * takes the plural.
 */
#include "CountText.h"

#include <QLocale>

QString countText(qsizetype count) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(qlonglong(count));
}

QString countedNoun(qsizetype count, const QString &singular, const QString &plural) {
    return countText(count) + u' ' + (count == 1 ? singular : plural);
}
