/*
 * Finds a codec that a container can hold and this FFmpeg can write, and words the refusal of one
 * that cannot be used. Codec names are gathered in order of preference, expanded into encoders and
 * tested against both the container and FFmpeg. refusal() first settles on a cause, then calls
 * suggest() with the refused codecs shut out, and joins the two into one message.
 */
#include "CodecSuggestion.h"

#include "OutputContainer.h"
#include "capabilities/FfmpegCapabilities.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CodecSuggestion {

namespace {

// Codec names in order of preference. FFmpeg's default may appear again among the usual ones,
// which does no harm because suggest() stops at the first name that works.
QStringList namesToTry(EncoderNames::Kind kind, const OutputContainer &container,
                       FfmpegCapabilities &capabilities) {
    QStringList names;
    if (!container.muxer().isEmpty()) {
        const MuxerDetails &details = capabilities.muxer(container.muxer());
        const QString fromFfmpeg = kind == EncoderNames::Kind::Video ? details.defaultVideoCodec
                                                                     : details.defaultAudioCodec;
        if (!fromFfmpeg.isEmpty())
            names << fromFfmpeg;
    }
    names += kind == EncoderNames::Kind::Video ? container.usualVideoCodecs()
                                               : container.usualAudioCodecs();
    return names;
}

// The requested name may be a codec's or an encoder's, so the names of the encoders serving it are
// tried as decoders too.
bool canRead(const QString &requested, const QStringList &wanted,
             FfmpegCapabilities &capabilities) {
    if (capabilities.hasDecoder(requested))
        return true;
    return std::any_of(wanted.cbegin(), wanted.cend(), [&capabilities](const QString &name) {
        return capabilities.hasDecoder(name);
    });
}

QString experimentalOne(const QStringList &wanted, FfmpegCapabilities &capabilities) {
    for (const QString &name : wanted) {
        // Presence is checked first, so that only an encoder FFmpeg has can be reported as
        // experimental.
        if (capabilities.hasEncoder(name) && capabilities.encoder(name).experimental)
            return name;
    }
    return {};
}

bool canWrite(const QStringList &wanted, FfmpegCapabilities &capabilities) {
    return std::any_of(wanted.cbegin(), wanted.cend(), [&capabilities](const QString &name) {
        return capabilities.hasEncoder(name);
    });
}

// FFmpeg has an encoder for a codec the container is known to hold.
bool canWriteInto(EncoderNames::Kind kind, const OutputContainer &container,
                  const QStringList &wanted, FfmpegCapabilities &capabilities) {
    return std::any_of(wanted.cbegin(), wanted.cend(), [&](const QString &name) {
        // The container's lists go by codec and FFmpeg's by encoder, so each name is checked in
        // both forms. One encoder must pass both tests; two that pass one each do not count.
        const QString codec = EncoderNames::codecOf(name);
        const bool listed = kind == EncoderNames::Kind::Video ? container.listsVideo(codec)
                                                              : container.listsAudio(codec);
        return listed && capabilities.hasEncoder(name);
    });
}

// The codecs of a refused request, however it was named: a suggestion never
// offers one of them again.
QStringList refusedCodecs(const QString &requested, const QStringList &wanted) {
    // The request is kept as given and also as its codec. Duplicates are harmless, as the list is
    // only searched.
    QStringList codecs = {requested, EncoderNames::codecOf(requested)};
    for (const QString &encoder : wanted)
        codecs << EncoderNames::codecOf(encoder);
    return codecs;
}

} // namespace

QString suggest(EncoderNames::Kind kind, const OutputContainer &container,
                FfmpegCapabilities &capabilities, const QStringList &refused) {
    for (const QString &name : namesToTry(kind, container, capabilities)) {
        for (const QString &encoder : EncoderNames::candidates(kind, name)) {
            // The comparison is by codec, so refusing one encoder's codec rules out every other
            // encoder of that codec too.
            if (!refused.contains(EncoderNames::codecOf(encoder)) &&
                container.holdsOutputOf(kind, encoder) && capabilities.hasUsableEncoder(encoder))
                return EncoderNames::nameForUser(encoder);
        }
    }
    return {};
}

// The causes are tested from the most specific to the most general, and the first that fits gives
// the message. An empty result means that no known cause was found, not that the request works.
QString refusal(EncoderNames::Kind kind, const QString &requested, const QStringList &wanted,
                const OutputContainer &container, FfmpegCapabilities &capabilities) {
    const QString kindName = EncoderNames::kindName(kind);
    QString problem;
    const QString experimental = experimentalOne(wanted, capabilities);
    // This must come before canWriteInto(): an experimental encoder has already passed
    // hasEncoder(), so that test could succeed for it and return no message at all.
    if (!experimental.isEmpty() && container.holdsOutputOf(kind, experimental))
        problem =
            u"This FFmpeg's %1 encoder is experimental: what it writes may not play back."_s.arg(
                experimental);
    else if (canWriteInto(kind, container, wanted, capabilities))
        // The container holds it and FFmpeg writes it: refused for another
        // cause, which only FFmpeg's own words tell.
        return {};
    else if (canWrite(wanted, capabilities))
        problem = u"%1 cannot hold %2 %3."_s.arg(container.label(), requested, kindName);
    else if (canRead(requested, wanted, capabilities))
        problem = u"This FFmpeg can read %1 %2 but cannot write it."_s.arg(requested, kindName);
    else
        problem = u"This FFmpeg has no %1 %2 encoder."_s.arg(requested, kindName);
    // With every refused codec passed along, the message cannot advise the very codec it has just
    // turned down.
    const QString suggestion =
        suggest(kind, container, capabilities, refusedCodecs(requested, wanted));
    if (suggestion.isEmpty())
        return problem + u" This FFmpeg writes no %1 codec that %2 holds; choose another "
                         u"extension."_s.arg(kindName, container.label());
    return problem + u" Choose another %1 codec, for example %2."_s.arg(kindName, suggestion);
}

} // namespace CodecSuggestion
