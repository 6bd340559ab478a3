/*
 * Translates between the names a request may use, the encoders that can serve it and the codecs
 * those encoders write. Fixed tables, built on first use and then read-only, hold the exceptions;
 * a name missing from a table stands for itself, so nothing here fails on an unknown name. A
 * request goes through candidates() to an ordered list of encoders, and codecOf() turns an encoder
 * back into the codec name that container checks compare. Lookups are exact and case-sensitive.
 */
#include "EncoderNames.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// List order is the order of preference, and a fallback may change the codec: "h264" ends at mpeg4
// when neither H.264 encoder is there, while "hevc" has no substitute.
const QHash<QString, QStringList> &videoCandidates() {
    static const QHash<QString, QStringList> table = {
        {u"xvid"_s, {u"libxvid"_s, u"mpeg4"_s}},
        {u"libxvid"_s, {u"libxvid"_s, u"mpeg4"_s}},
        {u"mpeg4"_s, {u"mpeg4"_s, u"libxvid"_s}},
        {u"h264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"x264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"libx264"_s, {u"libx264"_s, u"libopenh264"_s, u"mpeg4"_s}},
        {u"hevc"_s, {u"libx265"_s}},
        {u"h265"_s, {u"libx265"_s}},
        {u"flv1"_s, {u"flv"_s}},
        {u"msmpeg4v3"_s, {u"msmpeg4"_s}},
        {u"wmv2"_s, {u"wmv2"_s, u"wmv1"_s, u"msmpeg4"_s, u"mpeg4"_s}},
        {u"wmv1"_s, {u"wmv1"_s, u"wmv2"_s, u"msmpeg4"_s, u"mpeg4"_s}},
        {u"rv20"_s, {u"rv20"_s, u"rv10"_s}},
        {u"rv10"_s, {u"rv10"_s, u"rv20"_s}},
        {u"mpeg1video"_s, {u"mpeg1video"_s, u"mpeg2video"_s}},
        {u"mpeg2video"_s, {u"mpeg2video"_s, u"mpeg1video"_s}},
        {u"theora"_s, {u"libtheora"_s}},
        // WebM's picture codec when the name was coined.
        {u"webm"_s, {u"libvpx"_s, u"libvpx-vp9"_s}},
        {u"vp8"_s, {u"libvpx"_s}},
        {u"vp9"_s, {u"libvpx-vp9"_s}},
        {u"av1"_s, {u"libaom-av1"_s, u"libsvtav1"_s, u"librav1e"_s}},
        {u"roq"_s, {u"roqvideo"_s}},
        // VC-1's name before it was standardised.
        {u"vc9"_s, {u"vc1"_s}},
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
        {u"vorbis"_s, {u"libvorbis"_s, u"vorbis"_s}},
        {u"opus"_s, {u"libopus"_s, u"opus"_s}},
        {u"ra_144"_s, {u"real_144"_s}},
        {u"adpcm_g726"_s, {u"g726"_s}},
    };
    return table;
}

// Holds encoders whose name differs from their codec's. An encoder added to the candidate tables
// under such a name needs a row here too, or codecOf() returns the encoder's name and container
// checks compare the wrong word.
const QHash<QString, QString> &encoderCodecs() {
    static const QHash<QString, QString> table = {
        {u"libxvid"_s, u"mpeg4"_s},
        {u"libx264"_s, u"h264"_s},
        {u"libopenh264"_s, u"h264"_s},
        {u"libx265"_s, u"hevc"_s},
        {u"flv"_s, u"flv1"_s},
        {u"msmpeg4"_s, u"msmpeg4v3"_s},
        {u"libtheora"_s, u"theora"_s},
        {u"libvpx"_s, u"vp8"_s},
        {u"libvpx-vp9"_s, u"vp9"_s},
        {u"libaom-av1"_s, u"av1"_s},
        {u"libsvtav1"_s, u"av1"_s},
        {u"librav1e"_s, u"av1"_s},
        {u"roqvideo"_s, u"roq"_s},
        {u"libmp3lame"_s, u"mp3"_s},
        {u"libshine"_s, u"mp3"_s},
        {u"libtwolame"_s, u"mp2"_s},
        {u"libopencore_amrnb"_s, u"amr_nb"_s},
        {u"libvorbis"_s, u"vorbis"_s},
        {u"libopus"_s, u"opus"_s},
        {u"real_144"_s, u"ra_144"_s},
        {u"g726"_s, u"adpcm_g726"_s},
    };
    return table;
}

} // namespace

namespace EncoderNames {

QString codecOf(const QString &encoder) {
    return encoderCodecs().value(encoder, encoder);
}

QStringList candidates(Kind kind, const QString &requested) {
    const auto &table = kind == Kind::Video ? videoCandidates() : audioCandidates();
    // The result is never empty: a name without a row, such as "ac3", comes back as its own single
    // candidate.
    return table.value(requested, {requested});
}

QString nameForUser(const QString &encoder) {
    // The prefix decides, not the table: "libx264" becomes "h264", but "flv" stays "flv" although
    // its codec is "flv1".
    return encoder.startsWith(u"lib"_s) ? codecOf(encoder) : encoder;
}

QString kindName(Kind kind) {
    return kind == Kind::Video ? u"video"_s : u"audio"_s;
}

} // namespace EncoderNames
