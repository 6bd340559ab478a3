#include "EncoderChoice.h"

#include "CodecSuggestion.h"
#include "OutputContainer.h"
#include "capabilities/FfmpegCapabilities.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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

// Codecs that store the same sound in another byte order or sign, nearest
// first: a container that refuses one may hold another.
QStringList sameSound(const QString &codec) {
    static const QList<QStringList> families = {
        {u"pcm_s16le"_s, u"pcm_s16be"_s, u"pcm_u16le"_s, u"pcm_u16be"_s},
        {u"pcm_s8"_s, u"pcm_u8"_s},
        {u"adpcm_ima_wav"_s, u"adpcm_ima_qt"_s},
    };
    for (const QStringList &family : families) {
        if (family.contains(codec)) {
            QStringList others = family;
            others.removeAll(codec);
            return others;
        }
    }
    return {};
}

QString describe(const QString &encoder) {
    const QString codec = EncoderChoice::codecOf(encoder);
    return codec == encoder ? encoder : u"%1 (codec %2)"_s.arg(encoder, codec);
}

// FFmpeg has the encoder, and does not call it experimental: what its
// experimental encoders write may not play back, even in FFmpeg.
bool isUsable(const QString &encoder, FfmpegCapabilities &capabilities) {
    return capabilities.hasEncoder(encoder) && !capabilities.encoder(encoder).experimental;
}

bool anyOpen(const QStringList &encoders, FfmpegCapabilities &capabilities) {
    return std::any_of(encoders.cbegin(), encoders.cend(), [&capabilities](const QString &name) {
        return capabilities.encoderPresence(name) == EncoderDetails::Presence::Unknown;
    });
}

} // namespace

bool EncoderChoice::containerHolds(Kind kind, const OutputContainer &container,
                                   const QString &encoder) {
    const QString codec = codecOf(encoder);
    return kind == Kind::Video ? container.holdsVideo(codec) : container.holdsAudio(codec);
}

QString EncoderChoice::codecOf(const QString &encoder) {
    return encoderCodecs().value(encoder, encoder);
}

QStringList EncoderChoice::candidates(Kind kind, const QString &requested) {
    const auto &table = kind == Kind::Video ? videoCandidates() : audioCandidates();
    return table.value(requested, {requested});
}

QString EncoderChoice::nameForUser(const QString &encoder) {
    return encoder.startsWith(u"lib"_s) ? codecOf(encoder) : encoder;
}

QString EncoderChoice::kindName(Kind kind) {
    return kind == Kind::Video ? u"video"_s : u"audio"_s;
}

EncoderChoice EncoderChoice::choose(Kind kind, const QString &requested,
                                    const OutputContainer &container,
                                    FfmpegCapabilities &capabilities) {
    EncoderChoice choice;
    if (requested == u"copy"_s) {
        choice.m_encoder = requested;
        return choice;
    }
    const QStringList wanted = candidates(kind, requested);
    const QString preferred = wanted.constFirst();
    const bool containerHoldsIt = containerHolds(kind, container, preferred);
    // The encoders that serve the request; when the container cannot hold
    // it, the codecs nearest to it that the container holds.
    QStringList options = wanted;
    if (!containerHoldsIt) {
        options = sameSound(codecOf(preferred));
        options +=
            kind == Kind::Video ? container.videoReplacements() : container.audioReplacements();
    }
    for (const QString &encoder : std::as_const(options)) {
        if (!containerHolds(kind, container, encoder) || !isUsable(encoder, capabilities))
            continue;
        choice.m_encoder = encoder;
        if (encoder == preferred)
            return choice;
        if (!containerHoldsIt) {
            choice.m_notice = u"%1 cannot hold %2 %3; using %4 instead"_s.arg(
                container.label(), codecOf(preferred), kindName(kind), describe(encoder));
        } else {
            choice.m_notice = u"This FFmpeg has no %1 encoder for %2 %3; using %4 instead"_s.arg(
                preferred, nameForUser(requested), kindName(kind), describe(encoder));
        }
        return choice;
    }
    choice.m_encoder = preferred;
    // FFmpeg did not answer about the encoder: let it decide.
    if (containerHoldsIt && anyOpen(wanted, capabilities))
        return choice;
    choice.m_refusal = CodecSuggestion::refusal(kind, requested, wanted, container, capabilities);
    return choice;
}
