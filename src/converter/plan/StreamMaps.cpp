/*
 * Chooses which streams of an input reach the output and writes the FFmpeg -map and per-track
 * options for them. plan() builds the object and runs it once: the track choices are checked, the
 * subtitle to draw is picked, and then either the first picture and sound or the tracks of each
 * kind in turn are mapped. Later steps read what earlier ones stored: subtitles are mapped without
 * the drawn track, and a sound file gets its covers only once a sound is kept. What has no place
 * is gathered in m_leftOut and becomes one notice at the end. A refusal stops the run before
 * anything is mapped.
 */
#include "StreamMaps.h"

#include "ContractCommandLine.h"
#include "SubtitleCodecs.h"
#include "TrackChoice.h"
#include "TrackNames.h"

using namespace Qt::StringLiterals;

namespace {

using Stream = MediaStream;

QString number(qsizetype n) {
    return QString::number(n);
}

// "+default-forced": the marks of the input's track, stated for FFmpeg,
// which would otherwise mark the first track of a kind as the default
// where the input marks none.
QString marksOf(const Stream &stream) {
    return QString(stream.isDefault ? u"+default"_s : u"-default"_s) +
           (stream.isForced ? u"+forced"_s : u"-forced"_s);
}

// The numbers (from 0) of the tracks whose language is one of `codes`.
QList<int> inLanguages(const QList<Stream> &tracks, const QStringList &codes) {
    QList<int> found;
    for (int i = 0; i < tracks.size(); ++i) {
        const QString language = QString::fromLatin1(tracks.at(i).language);
        for (const QString &code : codes) {
            // A track without a language tag matches no code, so a choice by language does not
            // find it.
            if (!language.isEmpty() && TrackNames::sameLanguage(language, code)) {
                found << i;
                // One match is enough: going on would list the track twice when two of the codes
                // name the same language.
                break;
            }
        }
    }
    return found;
}

QList<int> allOf(qsizetype count) {
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << i;
    return numbers;
}

// The numbers below `count` that are not in `kept`, in rising order: 4 and {1} give {0, 2, 3}. A
// count of 0 gives an empty list whatever `kept` holds, so callers can pass {0} without first
// checking that there is a track.
QList<int> others(qsizetype count, const QList<int> &kept) {
    QList<int> rest;
    for (int i = 0; i < count; ++i) {
        if (!kept.contains(i))
            rest << i;
    }
    return rest;
}

// The reason a choice by language gives for the tracks it does not take.
QString onlyChosen(const QStringList &codes) {
    return u"only %1 %2 chosen"_s.arg(TrackNames::languages(codes),
                                      codes.size() == 1 ? u"was"_s : u"were"_s);
}

} // namespace

// Either option alone turns m_keepsAll on. The kind that is not named then counts as "all", so
// -subtitles by itself also keeps every sound track the container has room for.
StreamMaps::StreamMaps(const ContractCommandLine &line, const MediaFile &input,
                       const OutputContainer &container)
    : m_line(line), m_input(input), m_container(container),
      m_tracks(ContainerTracks::of(container, line.value(u"acodec"_s))),
      m_keepsAll(line.has(u"audio"_s) || line.has(u"subtitles"_s)) {}

StreamMaps StreamMaps::plan(const ContractCommandLine &line, const MediaFile &input,
                            const OutputContainer &container) {
    StreamMaps maps(line, input, container);
    maps.run();
    return maps;
}

// The order matters: the drawn subtitle must be known before subtitles are mapped or counted as
// left out, and the sounds must be mapped before the covers, which look at keptSounds.
void StreamMaps::run() {
    for (const auto &[option, kind] : {std::pair{u"audio"_s, TrackChoice::Kind::Sound},
                                       std::pair{u"subtitles"_s, TrackChoice::Kind::Subtitles}}) {
        if (!m_line.has(option))
            continue;
        // The first bad choice ends the plan with its own refusal; a problem in the second option
        // is then not looked for.
        if (const QString problem = TrackChoice::problem(kind, m_line.value(option));
            !problem.isEmpty()) {
            refusal = u"-%1 %2"_s.arg(option, problem);
            return;
        }
    }
    chooseDrawnSubtitle();
    if (!refusal.isEmpty())
        return;
    // FFmpeg's own copy of the file's tags leaves out when it was made.
    if (m_keepsAll)
        trackOptions << u"-map_metadata"_s << u"0"_s;
    // An input that is not listed has no tracks to number, so even a line that asks for tracks by
    // choice falls back to the first picture and sound.
    if (!m_keepsAll || !m_input.isListed) {
        mapFirstPictureAndSound();
    } else {
        mapPictures();
        mapSounds();
        mapSubtitles();
        mapCoverPictures();
        mapAttachments();
    }
    if (m_input.isListed) {
        noteWhatContainerLacks();
        clipChapters();
    }
    // Must come after every step that may add to m_leftOut, since the text is made once, here.
    if (!m_leftOut.isEmpty())
        notices << m_leftOut.text();
}

// The track a user asked to see drawn into the picture: by its number, or
// the first text track in its language.
void StreamMaps::chooseDrawnSubtitle() {
    const QString choice = m_line.value(u"burnsubtitles"_s);
    if (choice.isEmpty())
        return;
    if (const QString problem = TrackChoice::drawnProblem(choice); !problem.isEmpty()) {
        refusal = u"-burnsubtitles "_s + problem;
        return;
    }
    if (m_container.isAudioOnly()) {
        refusal = u"%1 files hold no picture to draw subtitles into"_s.arg(m_container.label());
        return;
    }
    if (m_line.value(u"vcodec"_s) == u"copy"_s) {
        refusal = u"Subtitles can only be drawn into a picture that is encoded, and this profile "
                  u"copies the picture as it is"_s;
        return;
    }
    if (!m_input.isListed) {
        refusal = u"Subtitles can only be drawn from a file, not from a stream"_s;
        return;
    }
    const QList<Stream> subtitles = m_input.of("Subtitle");
    // Above 0 the choice is a track number, counted from 1 as the user sees it; otherwise it is
    // taken as a language.
    const int asked = TrackChoice::drawnNumber(choice);
    QList<int> candidates = asked > 0 ? QList<int>{asked - 1} : inLanguages(subtitles, {choice});
    // Drops a number past the last track: with two subtitles, a choice of 3 becomes index 2 and is
    // removed. The empty list then gives a notice, not a refusal, and the conversion goes on
    // without drawn text.
    candidates.removeIf([&subtitles](int i) { return i >= subtitles.size(); });
    const QString named = asked > 0 ? u"subtitle track %1"_s.arg(asked)
                                    : TrackNames::language(choice) + u" subtitle track"_s;
    if (candidates.isEmpty()) {
        notices << u"There is no %1 to draw into the picture"_s.arg(named);
        return;
    }
    // A language may have several candidates, and the first text track among them wins, even
    // behind one made of pictures. A number gives one candidate at most, so no other track takes
    // its place.
    for (const int i : candidates) {
        if (SubtitleCodecs::isText(subtitles.at(i).codec)) {
            drawnSubtitle = i;
            return;
        }
    }
    notices << u"The %1 is made of pictures; only text subtitles can be drawn into the "
               u"picture"_s.arg(named);
}

void StreamMaps::mapFirstPictureAndSound() {
    // "V" leaves out attached pictures: the cover of a sound file is a
    // single still, not the video.
    if (!m_container.isAudioOnly())
        maps << u"-map"_s << u"0:V:0?"_s;
    // The question mark makes a map optional. Without it FFmpeg would stop on an input that lacks
    // such a stream, which cannot be known here when the input is not listed.
    if (!m_container.isVideoOnly())
        maps << u"-map"_s << u"0:a:0?"_s;
    if (m_container.isAudioOnly())
        maps << u"-vn"_s;
    // What is dropped can only be counted from a list, so an unlisted input gets its maps and no
    // notes.
    if (!m_input.isListed)
        return;
    const QString keepsOne = u"this profile keeps one"_s;
    const QList<Stream> pictures = m_input.of("Video");
    if (!m_container.isAudioOnly() && pictures.size() > 1)
        m_leftOut.add(
            TrackNames::count(pictures.size() - 1, u"more video stream"_s, u"more video streams"_s),
            keepsOne);
    const QList<Stream> sounds = m_input.of("Audio");
    if (!m_container.isVideoOnly())
        leaveOut(sounds, others(sounds.size(), {0}), keepsOne);
    leaveOutCovers(coverPictures().size(), u"this profile keeps none"_s);
    // A sound file has no room for what goes with a picture.
    if (m_container.isAudioOnly())
        return;
    // The drawn track is seen in the picture, so it must not be reported as left out.
    QList<int> subtitles = allOf(m_input.of("Subtitle").size());
    if (drawnSubtitle)
        subtitles.removeAll(*drawnSubtitle);
    leaveOut(m_input.of("Subtitle"), subtitles,
             m_tracks.subtitles == ContainerTracks::Subtitles::None ? cannotHold(u"subtitles"_s)
                                                                    : u"this profile keeps none"_s);
    const qsizetype attached = m_input.of("Attachment").size();
    if (attached > 0)
        m_leftOut.add(TrackNames::count(attached, u"attached file"_s, u"attached files"_s),
                      m_tracks.holdsAttachments ? u"this profile keeps none"_s
                                                : cannotHold(u"attached files"_s));
}

void StreamMaps::mapPictures() {
    if (m_container.isAudioOnly())
        return;
    const QList<Stream> pictures = m_input.of("Video");
    // When the picture is encoded, one video stream is mapped and the rest are noted; when it is
    // copied, each stream is tested against the container on its own.
    if (m_line.value(u"vcodec"_s) != u"copy"_s) {
        if (!pictures.isEmpty())
            maps << u"-map"_s << u"0:V:0"_s;
        if (pictures.size() > 1)
            m_leftOut.add(TrackNames::count(pictures.size() - 1, u"more video stream"_s,
                                            u"more video streams"_s),
                          u"this profile encodes one"_s);
        return;
    }
    for (int i = 0; i < pictures.size(); ++i) {
        const QString codec = QString::fromLatin1(pictures.at(i).codec);
        if (m_container.holdsVideo(codec)) {
            // FFmpeg counts 0:V:n over video streams that are not attached pictures, so `i` must
            // count in the same way for the right stream to be copied.
            maps << u"-map"_s << u"0:V:"_s + number(i);
            ++m_keptPictures;
        } else {
            m_leftOut.add(u"the %1 video"_s.arg(codec), cannotHold(codec + u" video"_s));
        }
    }
}

void StreamMaps::mapSounds() {
    const QList<Stream> sounds = m_input.of("Audio");
    if (m_container.isVideoOnly())
        return;
    QList<int> kept = chosenSounds(sounds);
    if (m_line.value(u"acodec"_s) == u"copy"_s) {
        // Walks a copy of the list, because tracks the container cannot hold are removed from
        // `kept` inside the loop.
        for (const int i : QList<int>(kept)) {
            const QString codec = QString::fromLatin1(sounds.at(i).codec);
            if (!m_container.holdsAudio(codec)) {
                kept.removeAll(i);
                leaveOut(sounds, {i}, cannotHold(codec + u" sound"_s));
            }
        }
    }
    // A limit of 0 means none. This comes after the codec check, so that a track that cannot be
    // copied does not use up the room: with a limit of 1 and tracks 0 and 1 chosen, track 1 is
    // kept if 0 cannot be held.
    if (m_tracks.soundTracks > 0 && kept.size() > m_tracks.soundTracks) {
        leaveOut(sounds, kept.mid(m_tracks.soundTracks),
                 u"%1 files keep one"_s.arg(m_tracks.label));
        kept = kept.first(m_tracks.soundTracks);
    }
    for (const int i : kept) {
        maps << u"-map"_s << u"0:a:"_s + number(i);
        // The size of keptSounds before the append is this track's number in the output. If input
        // tracks 1 and 3 are kept, they become a:0 and a:1.
        keepMarks(u"a"_s, int(keptSounds.size()), sounds.at(i));
        keptSounds << i;
    }
}

// The sound tracks the choice takes, by their numbers (from 0); those it
// does not take are said to be left out.
QList<int> StreamMaps::chosenSounds(const QList<Stream> &sounds) {
    const QString choice = m_line.has(u"audio"_s) ? m_line.value(u"audio"_s) : TrackChoice::all();
    // An input without sound leaves here with an empty list. The branches below may return {0},
    // which would point at a track that does not exist.
    if (choice == TrackChoice::all() || sounds.isEmpty())
        return allOf(sounds.size());
    if (choice == TrackChoice::first()) {
        leaveOut(sounds, others(sounds.size(), {0}), u"only the first was chosen"_s);
        return {0};
    }
    const QStringList codes = TrackChoice::languages(choice);
    QList<int> kept = inLanguages(sounds, codes);
    // A language that is not there does not silence the output: the first track stands in for it,
    // and the others are still noted as not chosen.
    if (kept.isEmpty()) {
        notices << u"There is no sound track in %1; keeping the first"_s.arg(
            TrackNames::languages(codes));
        kept = {0};
    }
    leaveOut(sounds, others(sounds.size(), kept), onlyChosen(codes));
    return kept;
}

void StreamMaps::mapSubtitles() {
    if (m_container.isAudioOnly())
        return;
    const QList<Stream> subtitles = m_input.of("Subtitle");
    const QString choice =
        m_line.has(u"subtitles"_s) ? m_line.value(u"subtitles"_s) : TrackChoice::all();
    // When all are chosen, `rest` comes out empty and leaveOut() does nothing, so the empty
    // `notChosen` is not shown.
    QList<int> chosen = allOf(subtitles.size());
    QString notChosen;
    if (choice == TrackChoice::none()) {
        chosen.clear();
        notChosen = u"no subtitles were chosen"_s;
    } else if (choice != TrackChoice::all()) {
        chosen = inLanguages(subtitles, TrackChoice::languages(choice));
        notChosen = onlyChosen(TrackChoice::languages(choice));
    }
    // The drawn track is in the picture, not beside it.
    QList<int> rest = others(subtitles.size(), chosen);
    // Taken out of both lists: left in `chosen` it would be mapped as a track as well as drawn,
    // and left in `rest` it would be noted as lost.
    if (drawnSubtitle) {
        chosen.removeAll(*drawnSubtitle);
        rest.removeAll(*drawnSubtitle);
    }
    leaveOut(subtitles, rest, notChosen);
    QList<int> unheld;
    for (const int i : chosen) {
        const Stream &subtitle = subtitles.at(i);
        const QString encoder = SubtitleCodecs::writtenAs(subtitle.codec, m_tracks);
        if (encoder.isEmpty()) {
            // An empty encoder name means that the container cannot take this subtitle. These are
            // gathered so that they make one note with a count.
            unheld << i;
            continue;
        }
        maps << u"-map"_s << u"0:s:"_s + number(i);
        // The codec option and the marks must name the same output track, so the counter goes up
        // only in the keepMarks() call below. Unheld tracks do not count: if the first of two is
        // skipped, the second becomes s:0.
        trackOptions << u"-c:s:"_s + number(m_keptSubtitles) << encoder;
        keepMarks(u"s"_s, m_keptSubtitles++, subtitle);
    }
    leaveOut(subtitles, unheld,
             m_tracks.subtitles == ContainerTracks::Subtitles::None
                 ? cannotHold(u"subtitles"_s)
                 : cannotHold(u"picture subtitles"_s));
}

void StreamMaps::mapCoverPictures() {
    const QList<Cover> covers = coverPictures();
    // A cover without its sound is no sound file.
    if (covers.isEmpty() || (m_container.isAudioOnly() && keptSounds.isEmpty()))
        return;
    if (!m_container.isAudioOnly() || !m_tracks.holdsCoverPictures) {
        QString why = u"kept in sound files only"_s;
        static const QStringList notByFfmpeg = {u"matroska"_s, u"ogg"_s, u"opus"_s};
        if (notByFfmpeg.contains(m_container.muxer()))
            why = u"FFmpeg cannot put a cover picture into %1"_s.arg(m_tracks.label);
        else if (m_container.isAudioOnly())
            why = cannotHold(u"a cover picture"_s);
        leaveOutCovers(covers.size(), why);
        return;
    }
    for (const Cover &cover : covers) {
        // Every sound file that holds a cover takes JPEG and PNG.
        const bool asItIs = cover.codec == "mjpeg" || cover.codec == "png";
        // Small v counts attached pictures too, unlike the V used for the video, and
        // coverPictures() numbers the covers to match.
        maps << u"-map"_s << u"0:v:"_s + number(cover.number);
        // The number here is the output's. Covers are mapped only into sound files, where
        // mapPictures() returns before counting any, so the first cover is v:0.
        trackOptions << u"-c:v:"_s + number(m_keptPictures++) << (asItIs ? u"copy"_s : u"png"_s);
    }
}

void StreamMaps::mapAttachments() {
    const QList<Stream> attached = m_input.of("Attachment");
    if (attached.isEmpty() || m_container.isAudioOnly())
        return;
    if (!m_tracks.holdsAttachments) {
        m_leftOut.add(TrackNames::count(attached.size(), u"attached file"_s, u"attached files"_s),
                      cannotHold(u"attached files"_s));
        return;
    }
    for (int i = 0; i < attached.size(); ++i)
        maps << u"-map"_s << u"0:t:"_s + number(i);
}

// Chapters that run past the media's end (left behind by a cut made with
// another tool) would make the output last as long as they do; FFmpeg
// clips the chapters it copies to the output's length when it is given one.
void StreamMaps::clipChapters() {
    // With an unknown length no -t is given, as a value of 0 would leave an empty output. The
    // length is written to the millisecond: 12.3456 becomes 12.346.
    if (m_input.chaptersRunPastEnd && m_tracks.holdsChapters && m_input.seconds > 0)
        maps << u"-t"_s << QString::number(m_input.seconds, 'f', 3);
}

// What comes through by FFmpeg's own default wherever the container holds
// it: the chapters, the tags, and a copied picture's mark that it is to be
// shown turned.
void StreamMaps::noteWhatContainerLacks() {
    if (m_input.chapters > 0 && !m_tracks.holdsChapters)
        m_leftOut.add(TrackNames::count(m_input.chapters, u"chapter"_s, u"chapters"_s),
                      cannotHold(u"chapters"_s));
    if (!m_input.tags.isEmpty() && !m_tracks.holdsTags)
        m_leftOut.add(u"the file's tags"_s, cannotHold(u"tags"_s));
    const QList<Stream> pictures = m_input.of("Video");
    const bool copied = m_line.value(u"vcodec"_s) == u"copy"_s && !m_container.isAudioOnly();
    // Only a copied picture depends on the mark, since FFmpeg by default turns the picture itself
    // when it encodes. The size of the angle is shown without its sign, so -90 reads as 90.
    if (copied && !pictures.isEmpty() && pictures.first().rotation != 0 && !m_tracks.holdsRotation)
        m_leftOut.add(u"the mark that the picture is shown turned by %1\u00b0"_s.arg(
                          std::abs(pictures.first().rotation)),
                      cannotHold(u"it; the copied picture shows as it was filmed"_s));
}

// `output` is the track's number among the output's tracks of this kind, not its number in the
// input. A wrong one would put the marks and the title on another track.
void StreamMaps::keepMarks(const QString &kind, int output, const Stream &stream) {
    const QString track = kind + u':' + number(output);
    trackOptions << u"-disposition:"_s + track << marksOf(stream);
    // MP4 players show a track's handler name as its title.
    if (m_tracks.namesTracksByHandler && !stream.title.isEmpty())
        trackOptions << u"-metadata:s:"_s + track
                     << u"handler_name="_s + QString::fromUtf8(stream.title);
}

// `numbers` index into `tracks`, which must all be of one kind, as the first decides the wording.
// Sound tracks are named one by one; anything else is counted as subtitles, so other kinds need a
// note of their own.
void StreamMaps::leaveOut(const QList<Stream> &tracks, const QList<int> &numbers,
                          const QString &why) {
    // Must come before the first track is read: with no numbers, `tracks` may be empty too.
    if (numbers.isEmpty())
        return;
    if (tracks.constFirst().kind == "Audio") {
        QStringList names;
        // Indexes start at 0, but the number shown to the user starts at 1.
        for (const int i : numbers)
            names << TrackNames::soundTrack(tracks.at(i), i + 1);
        m_leftOut.add(TrackNames::listOf(names, u"sound tracks"_s), why);
        return;
    }
    m_leftOut.add(TrackNames::count(numbers.size(), u"subtitle track"_s, u"subtitle tracks"_s),
                  why);
}

// Finds the attached pictures, each with its number among all video streams. For a film stream
// followed by a cover, the cover gets number 1.
QList<StreamMaps::Cover> StreamMaps::coverPictures() const {
    QList<Cover> covers;
    int pictureNumber = 0;
    for (const Stream &stream : m_input.streams) {
        if (stream.kind != "Video")
            continue;
        if (stream.isPicture)
            covers << Cover{pictureNumber, stream.codec};
        // Counts each video stream, cover or not, because 0:v:n does the same; counting covers
        // alone would map the wrong stream.
        ++pictureNumber;
    }
    return covers;
}

void StreamMaps::leaveOutCovers(qsizetype count, const QString &why) {
    if (count > 0)
        m_leftOut.add(count == 1 ? u"the cover picture"_s : number(count) + u" cover pictures"_s,
                      why);
}

QString StreamMaps::cannotHold(const QString &what) const {
    return u"%1 cannot hold %2"_s.arg(m_tracks.label, what);
}
