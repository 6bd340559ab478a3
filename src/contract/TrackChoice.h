#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// The choices of tracks that a profile file, trellin-convert and the
// converter share, as their texts:
//   sound      "all", "first" or language codes ("eng" or "eng,deu")
//   subtitles  "all", "none" or language codes
//   drawn      one subtitle track drawn into the picture: a language code,
//              or its number among the subtitle tracks, counted from 1
// Language codes are ISO 639-2, three lower-case letters, as FFmpeg tags
// the tracks; "ger" and "deu" name the same language.
namespace TrackChoice {

enum class Kind { Sound, Subtitles };

inline QString all() {
    return QStringLiteral("all");
}
inline QString first() {
    return QStringLiteral("first");
}
inline QString none() {
    return QStringLiteral("none");
}

inline bool isLanguageCode(const QString &word) {
    return word.size() == 3 &&
           std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// The language codes of a choice by language; empty for "all", "first",
// "none" and for a text that is no choice.
inline QStringList languages(const QString &choice) {
    const QStringList words = choice.split(u',');
    const bool allCodes = std::all_of(words.cbegin(), words.cend(), isLanguageCode);
    return allCodes ? words : QStringList();
}

// Why `choice` is no choice of this kind, in words that fit after the
// option's name ("--audio takes ..."); empty when it is one.
inline QString problem(Kind kind, const QString &choice) {
    const QString word = kind == Kind::Sound ? first() : none();
    if (choice == all() || choice == word || !languages(choice).isEmpty())
        return {};
    return QStringLiteral("takes all, %1, or language codes as FFmpeg tags the tracks (eng, or "
                          "eng,deu), not \"%2\"")
        .arg(word, choice);
}

// The subtitle track's number among the subtitle tracks, counted from 1,
// or 0 when the choice names a language or is no choice.
inline int drawnNumber(const QString &choice) {
    bool isNumber = false;
    const int number = choice.toInt(&isNumber);
    const bool digitsOnly =
        std::all_of(choice.cbegin(), choice.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return isNumber && digitsOnly && number > 0 ? number : 0;
}

inline QString drawnProblem(const QString &choice) {
    if (drawnNumber(choice) > 0 || isLanguageCode(choice))
        return {};
    return QStringLiteral("takes one language code as FFmpeg tags the tracks (eng), or the "
                          "number of a subtitle track counted from 1, not \"%1\"")
        .arg(choice);
}

} // namespace TrackChoice
