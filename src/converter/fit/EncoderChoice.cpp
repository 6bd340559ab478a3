/*
 * Settles which encoder serves a requested codec in a given container. The first option that the
 * container holds and FFmpeg can use wins, with a notice when it is not the preferred one. When no
 * option passes, the preferred encoder is still named, and CodecSuggestion may supply a refusal.
 */
#include "EncoderChoice.h"

#include "CodecSuggestion.h"
#include "OutputContainer.h"
#include "capabilities/FfmpegCapabilities.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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
            // The order of the family is kept: for pcm_s16be the others are pcm_s16le, pcm_u16le
            // and pcm_u16be.
            QStringList others = family;
            others.removeAll(codec);
            return others;
        }
    }
    return {};
}

QString describe(const QString &encoder) {
    const QString codec = EncoderNames::codecOf(encoder);
    return codec == encoder ? encoder : u"%1 (codec %2)"_s.arg(encoder, codec);
}

// True when FFmpeg's answer about at least one of the encoders is Unknown, which is not the same
// as Absent.
bool anyOpen(const QStringList &encoders, FfmpegCapabilities &capabilities) {
    return std::any_of(encoders.cbegin(), encoders.cend(), [&capabilities](const QString &name) {
        return capabilities.encoderPresence(name) == EncoderDetails::Presence::Unknown;
    });
}

} // namespace

EncoderChoice EncoderChoice::choose(EncoderNames::Kind kind, const QString &requested,
                                    const OutputContainer &container,
                                    FfmpegCapabilities &capabilities) {
    EncoderChoice choice;
    // "copy" names no encoder, so neither the container nor FFmpeg is asked about it.
    if (requested == u"copy"_s) {
        choice.m_encoder = requested;
        return choice;
    }
    const QStringList wanted = EncoderNames::candidates(kind, requested);
    // constFirst() needs a list that is not empty, so candidates() must give at least one name for
    // any request.
    const QString preferred = wanted.constFirst();
    const bool containerHoldsIt = container.holdsOutputOf(kind, preferred);
    // The encoders that serve the request; when the container cannot hold
    // it, the codecs nearest to it that the container holds.
    QStringList options = wanted;
    if (!containerHoldsIt) {
        // Variants of the same sound come before the container's general replacements, so the
        // closest one wins.
        options = sameSound(EncoderNames::codecOf(preferred));
        options += kind == EncoderNames::Kind::Video ? container.videoReplacements()
                                                     : container.audioReplacements();
    }
    for (const QString &encoder : std::as_const(options)) {
        // Replacements are tested like any other option, as sameSound() knows nothing of the
        // container.
        if (!container.holdsOutputOf(kind, encoder) || !capabilities.hasUsableEncoder(encoder))
            continue;
        choice.m_encoder = encoder;
        if (encoder == preferred)
            return choice;
        // The notice gives the real cause: either the container refused the codec, or the
        // container holds it but the preferred encoder was passed over.
        if (!containerHoldsIt) {
            choice.m_notice = u"%1 cannot hold %2 %3; using %4 instead"_s.arg(
                container.label(), EncoderNames::codecOf(preferred), EncoderNames::kindName(kind),
                describe(encoder));
        } else {
            choice.m_notice = u"This FFmpeg has no %1 encoder for %2 %3; using %4 instead"_s.arg(
                preferred, EncoderNames::nameForUser(requested), EncoderNames::kindName(kind),
                describe(encoder));
        }
        return choice;
    }
    choice.m_encoder = preferred;
    // FFmpeg did not answer about the encoder: let it decide.
    if (containerHoldsIt && anyOpen(wanted, capabilities))
        return choice;
    // The refusal may come back empty, which leaves the preferred encoder in place and the
    // decision to FFmpeg.
    choice.m_refusal = CodecSuggestion::refusal(kind, requested, wanted, container, capabilities);
    return choice;
}
