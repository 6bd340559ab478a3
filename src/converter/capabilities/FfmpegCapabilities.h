#pragma once

#include "EncoderCatalogue.h"
#include "EncoderDetails.h"
#include "FormatProbe.h"
#include "MuxerDetails.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the FFmpeg at hand can write: read from FFmpeg's libraries when the
// ffmpeg program runs on the very ones linked into this program, or else
// asked of the program itself.
//
// Every question to the program costs a process start, so each is asked at
// most once, and only when something needs its answer: the encoder list when
// an encoder that wraps an outside library is wanted (which ones FFmpeg has
// depends on its build), an encoder's details when its limits matter, the
// decoder list and a format's details only to explain a refusal. An answer
// FFmpeg does not give (a time-out, an odd text) leaves the question open,
// and an open question never leads to a refusal. The libraries answer every
// question but one at once and in full; the list of filters, which only an
// HDR picture or drawn subtitles need, is asked of the program either way:
// loading FFmpeg's filter library would add about 20 ms to every start of
// this program for a question that few conversions ask.
class FfmpegCapabilities {
public:
    // Runs FFmpeg with these arguments (after -hide_banner) and returns what
    // it printed on both of its output streams.
    using Asker = std::function<QString(const QStringList &arguments)>;

    // The answers of FFmpeg's libraries (LinkedFfmpeg). Only the converter
    // links them: loading them costs a program about 27 ms at every start.
    struct LibraryAnswers {
        // The program runs on these very libraries, and every answer is
        // theirs. Otherwise they only tell which format an extension names,
        // a table of libavformat's that every FFmpeg since 5.1 shares, where
        // the program's own words do not say.
        bool areTheProgram;
        EncoderDetails (*encoder)(const QString &name);
        bool (*hasDecoder)(const QString &name);
        MuxerDetails (*muxer)(const QString &name);
        FormatProbe (*format)(const QString &extension);
    };

    // Without `libraries`, every answer is the program's, to `asker`.
    explicit FfmpegCapabilities(Asker asker, const LibraryAnswers *libraries = nullptr);

    FfmpegCapabilities(const FfmpegCapabilities &) = delete;
    FfmpegCapabilities &operator=(const FfmpegCapabilities &) = delete;

    // Asks the program for its list of encoders now, for a caller that will
    // ask about many: encoders on the list need no question of their own.
    void fetchEncoderList();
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

    // Every question asked of the program so far, in order, as its arguments.
    QStringList questions() const { return m_questions; }

private:
    QString ask(const QStringList &arguments);

    Asker m_asker;
    // The libraries' answers when they are the program's, else nullptr.
    const LibraryAnswers *answering() const;

    const LibraryAnswers *m_libraries;
    QStringList m_questions;
    EncoderCatalogue m_encoders;
    std::optional<QSet<QString>> m_decoders;
    std::optional<QSet<QString>> m_filters;
    QHash<QString, EncoderDetails> m_encoderDetails;
    QHash<QString, MuxerDetails> m_muxers;
    QHash<QString, FormatProbe> m_formats;
};
