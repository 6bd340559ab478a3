#pragma once

#include "media/MediaStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The words for tracks in what the converter says about them: "the German
// sound track", "the sound track \"Commentary\"", "2 subtitle tracks".
namespace TrackNames {

// The language's English name ("German" for "ger" or "deu"), or the code
// itself when it names no language this program knows.
QString language(const QString &code);
// Whether two ISO 639 codes name the same language ("ger" and "deu").
bool sameLanguage(const QString &a, const QString &b);
// "English", "English and German", "English, German and French".
QString languages(const QStringList &codes);

// A sound track by its language and title, or by its number among the
// sound tracks (from 1) when it has neither.
QString soundTrack(const MediaStream &stream, int number);
// "1 subtitle track", "3 picture subtitle tracks": a count and a noun.
QString count(qsizetype n, const QString &singular, const QString &plural);
// Up to three names joined ("A, B and C"); more are counted.
QString listOf(const QStringList &names, const QString &plural);

} // namespace TrackNames
