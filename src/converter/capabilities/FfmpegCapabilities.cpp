/*
 * Answers questions about encoders, decoders, muxers, filters and formats, and remembers each
 * answer. answering() picks the source: the libraries' function table when it speaks for the
 * program, otherwise ask(), which runs the program and logs the question. Answers are fetched on
 * first use and stay for the object's life, including those that settle nothing. The filter list
 * comes from the program in both cases.
 */
#include "FfmpegCapabilities.h"

using namespace Qt::StringLiterals;

// The lister captures `this`, so the object must stay where it was built. It runs only on a later
// fetch, not during construction.
FfmpegCapabilities::FfmpegCapabilities(Asker asker, const LibraryAnswers *libraries)
    : m_asker(std::move(asker)), m_libraries(libraries),
      m_encoders([this] { return ask({u"-encoders"_s}); }) {}

const FfmpegCapabilities::LibraryAnswers *FfmpegCapabilities::answering() const {
    return m_libraries && m_libraries->areTheProgram ? m_libraries : nullptr;
}

QString FfmpegCapabilities::ask(const QStringList &arguments) {
    m_questions << arguments.join(u' ');
    return m_asker ? m_asker(arguments) : QString();
}

void FfmpegCapabilities::fetchEncoderList() {
    if (!answering())
        m_encoders.fetch();
}

EncoderDetails::Presence FfmpegCapabilities::encoderPresence(const QString &name) {
    using Presence = EncoderDetails::Presence;
    if (answering())
        return encoder(name).presence;
    // Cheapest source first: listed() only consults a list already fetched. Failing that, a
    // built-in name costs a question of its own, and a "lib" name causes the whole list to be
    // fetched.
    if (m_encoders.listed(name))
        return Presence::Present;
    if (EncoderCatalogue::isBuiltIn(name))
        return encoder(name).presence;
    if (m_encoders.has(name))
        return Presence::Present;
    // Only a list that named at least one encoder can prove absence; an empty one leaves the
    // question open.
    return m_encoders.answered() ? Presence::Absent : Presence::Unknown;
}

bool FfmpegCapabilities::hasEncoder(const QString &name) {
    const EncoderDetails::Presence presence = encoderPresence(name);
    // With no answer, "aac" still counts as there, while "libx264" does not.
    return presence == EncoderDetails::Presence::Present ||
           (presence == EncoderDetails::Presence::Unknown && EncoderCatalogue::isBuiltIn(name));
}

bool FfmpegCapabilities::hasUsableEncoder(const QString &name) {
    // The details are requested only once the encoder is known to be usable, which spares a
    // process start for a missing one.
    return hasEncoder(name) && !encoder(name).experimental;
}

bool FfmpegCapabilities::hasDecoder(const QString &name) {
    if (answering())
        return answering()->hasDecoder(name);
    // Decoder rows have the same shape as encoder rows, so the same parser reads both.
    if (!m_decoders)
        m_decoders = EncoderCatalogue::parseListing(ask({u"-decoders"_s}));
    return m_decoders->contains(name);
}

namespace {

// "Filters:" and its legend, then one line a filter: " TSC zscale  V->V
// Apply resizing, colorspace and bit depth conversion."
QSet<QString> filterNames(const QString &listing) {
    QSet<QString> names;
    for (const QString &line : listing.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        // The arrow in the third word tells filters from the legend: "TSC zscale V->V" passes, a
        // line such as "T.. = Timeline support" does not.
        if (words.size() >= 3 && words.at(0).size() == 3 && words.at(2).contains(u"->"_s))
            names.insert(words.at(1));
    }
    return names;
}

} // namespace

bool FfmpegCapabilities::lacksFilter(const QString &name) {
    if (!m_filters)
        m_filters = filterNames(ask({u"-filters"_s}));
    return !m_filters->isEmpty() && !m_filters->contains(name);
}

// The reference points into the hash, and a later insertion may move its entries. Copy the details
// before asking about another encoder.
const EncoderDetails &FfmpegCapabilities::encoder(const QString &name) {
    auto it = m_encoderDetails.find(name);
    if (it == m_encoderDetails.end())
        it = m_encoderDetails.insert(
            name, answering() ? answering()->encoder(name)
                              : EncoderDetails::parse(ask({u"-h"_s, u"encoder="_s + name}), name));
    return *it;
}

// Cached by muxer name like the encoders, with the same limit on how long the reference may be
// held.
const MuxerDetails &FfmpegCapabilities::muxer(const QString &name) {
    auto it = m_muxers.find(name);
    if (it == m_muxers.end())
        it = m_muxers.insert(
            name, answering() ? answering()->muxer(name)
                              : MuxerDetails::parse(ask({u"-h"_s, u"muxer="_s + name}), name));
    return *it;
}

// Another FFmpeg is asked whether it has the format the libraries' table
// names for the extension (its help says so on standard output); one the
// table does not know, or the program lacks, is probed. Where the program's
// answer cannot be read (its words changed), the table's answer stands.
const FormatProbe &FfmpegCapabilities::format(const QString &extension) {
    auto it = m_formats.find(extension);
    if (it != m_formats.end())
        return *it;
    if (answering())
        return *m_formats.insert(extension, answering()->format(extension));
    FormatProbe probe = m_libraries ? m_libraries->format(extension) : FormatProbe();
    // muxer() may start the program, so it is reached only when the table names a writable format.
    // It fills m_muxers, not the hash being looked up here.
    const bool named = probe.answer == FormatProbe::Answer::Writable && muxer(probe.muxer).present;
    if (!named) {
        const FormatProbe asked = FormatProbe::parse(ask(FormatProbe::arguments(extension)));
        if (asked.answer != FormatProbe::Answer::Unknown)
            probe = asked;
    }
    // Stored even when still Unknown, so the same extension is not probed twice.
    return *m_formats.insert(extension, probe);
}
