/*
 * Declares the track options, reads them into the track choices and supplies their help text.
 * add() has to run before the command line is parsed and read() after it. What a valid value is
 * gets decided by TrackChoice; read() only puts the option's name in front of the first problem
 * found, or returns an empty text.
 */
#include "TrackOptions.h"

#include "TrackChoice.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace TrackOptions {

void add(QCommandLineParser &parser) {
    // The value name makes each option take a value. The descriptions are empty because helpText()
    // describes the options by hand, so a change here needs one there too.
    parser.addOptions({
        {u"audio"_s, QString(), u"TRACKS"_s},
        {u"subtitles"_s, QString(), u"TRACKS"_s},
        {u"burn-subtitles"_s, QString(), u"TRACK"_s},
    });
}

QString read(const QCommandLineParser &parser, TrackChoices &tracks) {
    using TrackChoice::Kind;
    // Stored before the checks, so after a problem `tracks` already holds the refused value and
    // should not be used.
    tracks.audio = parser.value(u"audio"_s);
    tracks.subtitles = parser.value(u"subtitles"_s);
    tracks.burnSubtitles = parser.value(u"burn-subtitles"_s);
    // Asks whether the option was given, not whether its value is empty: an option left out is not
    // checked, while an empty value given explicitly is.
    if (parser.isSet(u"audio"_s)) {
        if (const QString problem = TrackChoice::problem(Kind::Sound, tracks.audio);
            !problem.isEmpty())
            return u"--audio "_s + problem + u'.';
    }
    if (parser.isSet(u"subtitles"_s)) {
        if (const QString problem = TrackChoice::problem(Kind::Subtitles, tracks.subtitles);
            !problem.isEmpty())
            return u"--subtitles "_s + problem + u'.';
    }
    if (parser.isSet(u"burn-subtitles"_s)) {
        if (const QString problem = TrackChoice::drawnProblem(tracks.burnSubtitles);
            !problem.isEmpty())
            return u"--burn-subtitles "_s + problem + u'.';
    }
    return {};
}

QString helpText() {
    return uR"(Tracks, for every profile (the built-in profiles keep the first sound
track, as the devices they were made for play one; the profile files keep
every sound and subtitle track their format can hold, and say which they
leave out):
      --audio all|first|LANG[,LANG...]  The sound tracks to keep: all, the
                         first, or those in these languages, as ISO 639
                         codes the way FFmpeg tags the tracks (eng,deu).
                         Each is encoded with the profile's sound codec.
      --subtitles all|none|LANG[,LANG...]  The subtitle tracks to keep.
      --burn-subtitles LANG|N  Draw one text subtitle track into the picture,
                         for players that cannot show subtitles: the first
                         in language LANG, or subtitle track N (from 1).
)"_s;
}

} // namespace TrackOptions
