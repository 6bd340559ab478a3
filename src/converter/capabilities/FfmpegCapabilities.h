#pragma once

#include "EncoderCatalogue.h"
#include "EncoderDetails.h"
#include "FormatProbe.h"
#include "MuxerDetails.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the FFmpeg at hand can write, asked of FFmpeg itself.
//
// Every question costs a process start, so each is asked at most once, and
// only when something needs its answer: the encoder list when an encoder that
// wraps an outside library is wanted (which ones FFmpeg has depends on its
// build), an encoder's details when its limits matter, the decoder list and a
// format's details only to explain a refusal. An answer FFmpeg does not give
// (a time-out, an odd text) leaves the question open, and an open question
// never leads to a refusal.
class FfmpegCapabilities {
public:
    // Runs FFmpeg with these arguments (after -hide_banner) and returns what
    // it printed on both of its output streams.
    using Asker = std::function<QString(const QStringList &arguments)>;

    explicit FfmpegCapabilities(Asker asker);
    FfmpegCapabilities(const FfmpegCapabilities &) = delete;
    FfmpegCapabilities &operator=(const FfmpegCapabilities &) = delete;

    // Asks for the list of encoders now, for a caller that will ask about
    // many: encoders on the list need no question of their own.
    void fetchEncoderList() { m_encoders.fetch(); }
    // Whether FFmpeg has this encoder, as far as it said.
    EncoderDetails::Presence encoderPresence(const QString &name);
    // Whether the encoder can be used: present, or one of FFmpeg's own that
    // it did not answer about (those are in every build).
    bool hasEncoder(const QString &name);
    // Whether the encoder can be used and FFmpeg does not call it
    // experimental: what its experimental encoders write may not play back.
    bool hasUsableEncoder(const QString &name);
    // Whether FFmpeg can read this codec (has a decoder of this name).
    bool hasDecoder(const QString &name);
    // Whether FFmpeg said it lacks this filter; false while its list of
    // filters is not known.
    bool lacksFilter(const QString &name);
    const EncoderDetails &encoder(const QString &name);
    const MuxerDetails &muxer(const QString &name);
    // The format FFmpeg writes for a file name ending in this extension
    // (without its dot).
    const FormatProbe &format(const QString &extension);

    // Every question asked so far, in order, as FFmpeg's arguments.
    QStringList questions() const { return m_questions; }

private:
    QString ask(const QStringList &arguments);

    Asker m_asker;
    QStringList m_questions;
    EncoderCatalogue m_encoders;
    std::optional<QSet<QString>> m_decoders;
    std::optional<QSet<QString>> m_filters;
    QHash<QString, EncoderDetails> m_encoderDetails;
    QHash<QString, MuxerDetails> m_muxers;
    QHash<QString, FormatProbe> m_formats;
};
