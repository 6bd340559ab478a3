/*
 * Puts tracks and languages into words for messages. Codes go through QLocale, and one it does not
 * know is shown as it stands, so a name is never lost; the list functions share one way of
 * joining.
 */
#include "TrackNames.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace TrackNames {

namespace {

QLocale::Language languageOf(const QString &code) {
    return code.isEmpty() ? QLocale::AnyLanguage : QLocale::codeToLanguage(code);
}

// "A", "A and B", "A, B and C".
QString joined(QStringList names) {
    if (names.size() < 2)
        return names.join(QString());
    // Takes from the function's own copy, so the caller's list keeps its last name.
    const QString last = names.takeLast();
    return names.join(u", "_s) + u" and "_s + last;
}

} // namespace

QString language(const QString &code) {
    const QLocale::Language found = languageOf(code);
    return found == QLocale::AnyLanguage ? code : QLocale::languageToString(found);
}

bool sameLanguage(const QString &a, const QString &b) {
    const QLocale::Language first = languageOf(a);
    // Unknown codes all become AnyLanguage, so without that test two different ones would count as
    // the same language; equal codes match even when unknown.
    return a == b || (first != QLocale::AnyLanguage && first == languageOf(b));
}

QString languages(const QStringList &codes) {
    QStringList names;
    for (const QString &code : codes)
        names << language(code);
    return joined(names);
}

// "the German sound track \"Commentary\"", "sound track 3".
QString soundTrack(const MediaStream &stream, int number) {
    const QString noun = u"sound track"_s;
    const QString code = QString::fromLatin1(stream.language);
    QString name = u"the "_s;
    if (!code.isEmpty())
        name += language(code) + u' ';
    name += noun;
    if (!stream.title.isEmpty())
        return name + u" \""_s + QString::fromUtf8(stream.title) + u'"';
    // Reached only without a title: "ger" gives "the German sound track", and no code gives the
    // number instead.
    if (code.isEmpty())
        return noun + u' ' + QString::number(number);
    return name;
}

QString count(qsizetype n, const QString &singular, const QString &plural) {
    return QString::number(n) + u' ' + (n == 1 ? singular : plural);
}

QString listOf(const QStringList &names, const QString &plural) {
    // Three names are still spelled out; four become "4" and the plural.
    return names.size() > 3 ? QString::number(names.size()) + u' ' + plural : joined(names);
}

} // namespace TrackNames
