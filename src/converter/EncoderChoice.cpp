/*
 * Turns a requested codec name into one encoder that the container can hold and this FFmpeg has.
 * Fixed tables give the encoders to try for each name, in order, and another maps encoders back to
 * codecs, because containers are asked about codecs and the catalogue about encoders. choose walks
 * the request's own candidates, then the container's replacements, and takes the first that passes
 * both tests. Any result other than the preferred encoder found this way carries a notice.
 */
#include "EncoderChoice.h"

#include "EncoderCatalogue.h"
#include "OutputContainer.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Order is preference, and the first entry is the one choose treats as meeting the request. Later
// entries may write another codec: h264 falls back from libx264 to libopenh264 and then to mpeg4.
const QHash<QString, QStringList> &videoCandidates() {
    static const QHash<QString, QStringList> table = {
        {u"xvid"_s, {u"libxvid"_s, u"mpeg4"_s}},
        {u"libxvid"_s, {u"libxvid"_s, u"mpeg4"_s}},
        {u"mpeg4"_s, {u"mpeg4"_s, u"libxvid"_s}},
        {u"h264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"x264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"libx264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"flv1"_s, {u"flv"_s}},
        {u"wmv2"_s, {u"wmv2"_s, u"wmv1"_s, u"msmpeg4"_s, u"mpeg4"_s}},
        {u"wmv1"_s, {u"wmv1"_s, u"wmv2"_s, u"msmpeg4"_s, u"mpeg4"_s}},
        {u"rv20"_s, {u"rv20"_s, u"rv10"_s}},
        {u"rv10"_s, {u"rv10"_s, u"rv20"_s}},
        {u"mpeg1video"_s, {u"mpeg1video"_s, u"mpeg2video"_s}},
        {u"mpeg2video"_s, {u"mpeg2video"_s, u"mpeg1video"_s}},
    };
    return table;
}

const QHash<QString, QStringList> &audioCandidates() {
    static const QHash<QString, QStringList> table = {
        {u"mp3"_s, {u"libmp3lame"_s, u"libshine"_s, u"mp2"_s}},
        {u"libmp3lame"_s, {u"libmp3lame"_s, u"libshine"_s, u"mp2"_s}},
        {u"amr_nb"_s, {u"libopencore_amrnb"_s, u"aac"_s}},
        {u"amrnb"_s, {u"libopencore_amrnb"_s, u"aac"_s}},
        {u"libopencore_amrnb"_s, {u"libopencore_amrnb"_s, u"aac"_s}},
        {u"mp2"_s, {u"mp2"_s, u"libtwolame"_s}},
        {u"wmav2"_s, {u"wmav2"_s, u"wmav1"_s, u"libmp3lame"_s}},
        {u"wmav1"_s, {u"wmav1"_s, u"wmav2"_s, u"libmp3lame"_s}},
    };
    return table;
}

// Lists only encoders whose name differs from their codec. An encoder added to the candidate
// tables under such a name needs an entry here too, or the container is asked about the wrong
// codec.
const QHash<QString, QString> &encoderCodecs() {
    static const QHash<QString, QString> table = {
        {u"libxvid"_s, u"mpeg4"_s},
        {u"libx264"_s, u"h264"_s},
        {u"libopenh264"_s, u"h264"_s},
        {u"flv"_s, u"flv1"_s},
        {u"msmpeg4"_s, u"msmpeg4v3"_s},
        {u"libmp3lame"_s, u"mp3"_s},
        {u"libshine"_s, u"mp3"_s},
        {u"libtwolame"_s, u"mp2"_s},
        {u"libopencore_amrnb"_s, u"amr_nb"_s},
    };
    return table;
}

// Translates the encoder to its codec first: libx264 is looked up in the container as h264.
bool holds(EncoderChoice::Kind kind, const OutputContainer &container, const QString &encoder) {
    const QString codec = EncoderChoice::codecOf(encoder);
    return kind == EncoderChoice::Kind::Video ? container.holdsVideo(codec)
                                              : container.holdsAudio(codec);
}

QString kindName(EncoderChoice::Kind kind) {
    return kind == EncoderChoice::Kind::Video ? u"video"_s : u"audio"_s;
}

// Gives "libx264 (codec h264)", but plain "wmv2" where both names agree.
QString describe(const QString &encoder) {
    const QString codec = EncoderChoice::codecOf(encoder);
    return codec == encoder ? encoder : u"%1 (codec %2)"_s.arg(encoder, codec);
}

} // namespace

QString EncoderChoice::codecOf(const QString &encoder) {
    return encoderCodecs().value(encoder, encoder);
}

// A name missing from the table becomes its own single candidate, so the list is never empty and
// choose can take its first element.
QStringList EncoderChoice::candidates(Kind kind, const QString &requested) {
    const auto &table = kind == Kind::Video ? videoCandidates() : audioCandidates();
    return table.value(requested, {requested});
}

EncoderChoice EncoderChoice::choose(Kind kind, const QString &requested,
                                    const OutputContainer &container, EncoderCatalogue &catalogue) {
    EncoderChoice choice;
    // Stream copy uses no encoder, so neither the container nor the catalogue is consulted.
    if (requested == u"copy"_s) {
        choice.m_encoder = requested;
        return choice;
    }
    const QStringList wanted = candidates(kind, requested);
    const QString preferred = wanted.constFirst();
    const bool containerHoldsIt = holds(kind, container, preferred);
    // If the container cannot hold the preferred codec, the request's other candidates are dropped
    // as well, and the container's own order of replacements decides.
    QStringList options = containerHoldsIt ? wanted : QStringList();
    // Also added when the codec fits, for the case that FFmpeg has none of the wanted encoders.
    // Duplicates do no harm, as the first match ends the search.
    options += kind == Kind::Video ? container.videoReplacements() : container.audioReplacements();
    for (const QString &encoder : std::as_const(options)) {
        // The container is checked for each option because fallbacks can change codec, as from
        // wmav2 to libmp3lame. The catalogue is asked only about encoders that pass.
        if (!holds(kind, container, encoder) || !catalogue.has(encoder))
            continue;
        choice.m_encoder = encoder;
        if (encoder == preferred)
            return choice;
        if (!containerHoldsIt) {
            choice.m_notice = u"%1 cannot hold %2 %3; using %4 instead"_s.arg(
                container.label(), EncoderChoice::codecOf(preferred), kindName(kind),
                describe(encoder));
        } else {
            // The codec fits but its preferred encoder is absent: h264 without libx264 may give
            // "This FFmpeg has no libx264 encoder for h264 video; using libopenh264 (codec h264)
            // instead".
            choice.m_notice = u"This FFmpeg has no %1 encoder for %2 %3; using %4 instead"_s.arg(
                preferred, requested, kindName(kind), describe(encoder));
        }
        return choice;
    }
    // Nothing fits: hand the request on and let FFmpeg say what is wrong.
    choice.m_encoder = preferred;
    return choice;
}
