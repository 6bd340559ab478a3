/*
 * Parses FFmpeg's help text for one encoder into an EncoderDetails value. parse() first settles
 * whether the text describes the encoder asked about, and only then collects its limits through
 * the small text helpers. Channel layouts are reduced to channel counts by channelsOfLayout.
 * Nothing is kept between calls.
 */
#include "EncoderDetails.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The words after "Supported <what>:" on the encoder's description.
QString supported(const QString &help, const QString &what) {
    // `what` enters the pattern unescaped, so it must be plain text. Without a matching line the
    // capture is empty, which ends up as an empty list: no limit named.
    const QRegularExpression line(u"^\\s*Supported %1:\\s*(.*)$"_s.arg(what),
                                  QRegularExpression::MultilineOption);
    return line.match(help).captured(1).trimmed();
}

QStringList words(const QString &text) {
    return text.split(u' ', Qt::SkipEmptyParts);
}

// "mono stereo 2 channels (FC+LFE) 2.1" holds layout names with blanks.
QStringList layoutNames(const QString &text) {
    // The counted form has to come first, or \S+ would break "2 channels (FC+LFE)" at its blanks.
    // The text above gives four names.
    static const QRegularExpression name(u"\\d+ channels \\([^)]*\\)|\\S+"_s);
    QStringList names;
    for (auto it = name.globalMatch(text); it.hasNext();)
        names << it.next().captured(0);
    return names;
}

} // namespace

int EncoderDetails::channelsOfLayout(const QString &layout) {
    static const QRegularExpression counted(u"^(\\d+) channels"_s);
    static const QRegularExpression numbered(u"^(\\d+)\\.(\\d+)"_s);
    if (const QRegularExpressionMatch m = counted.match(layout); m.hasMatch())
        return m.captured(1).toInt();
    // The digits around the dot are added: "5.1(side)" gives 5 + 1 = 6.
    if (const QRegularExpressionMatch m = numbered.match(layout); m.hasMatch())
        return m.captured(1).toInt() + m.captured(2).toInt();
    static const QList<std::pair<QString, int>> named = {
        {u"mono"_s, 1},      {u"stereo"_s, 2},    {u"downmix"_s, 2}, {u"quad"_s, 4},
        {u"hexagonal"_s, 6}, {u"octagonal"_s, 8}, {u"cube"_s, 8},    {u"hexadecagonal"_s, 16},
    };
    for (const auto &[prefix, channels] : named) {
        // Requiring the bracket lets "quad(side)" count as quad, but not a name that merely begins
        // with the same letters.
        if (layout == prefix || layout.startsWith(prefix + u'('))
            return channels;
    }
    return 0;
}

EncoderDetails EncoderDetails::parse(const QString &help, const QString &name) {
    EncoderDetails details;
    const QString codec = u"Codec '%1' "_s.arg(name);
    // Either wording means that no such encoder exists; other unexpected text falls through and
    // stays Unknown.
    if (help.contains(codec + u"is not recognized"_s) ||
        help.contains(QRegularExpression(QRegularExpression::escape(codec) +
                                         u"is known to FFmpeg, but no encoders"_s))) {
        details.presence = Presence::Absent;
        return details;
    }
    // The blank after the name demands the whole name, so a description of "mp2fixed" does not
    // pass for "mp2".
    if (!help.contains(QRegularExpression(u"^Encoder %1 "_s.arg(QRegularExpression::escape(name)),
                                          QRegularExpression::MultilineOption)))
        return details;
    details.presence = Presence::Present;
    static const QRegularExpression experimental(u"^\\s*General capabilities:.*\\bexp\\b"_s,
                                                 QRegularExpression::MultilineOption);
    details.experimental = experimental.match(help).hasMatch();
    details.pixelFormats = words(supported(help, u"pixel formats"_s));
    for (const QString &rate : words(supported(help, u"framerates"_s))) {
        // Rates that do not parse are left out rather than stored as invalid limits.
        if (const FrameRate parsed = FrameRate::parse(rate); parsed.isValid())
            details.frameRates << parsed;
    }
    for (const QString &rate : words(supported(help, u"sample rates"_s)))
        details.sampleRates << rate.toInt();
    for (const QString &layout : layoutNames(supported(help, u"channel layouts"_s))) {
        // Layouts not understood give 0 and are skipped; "5.1" and "5.1(side)" both give 6 and
        // share one entry in the set.
        if (const int channels = channelsOfLayout(layout))
            details.channelCounts.insert(channels);
    }
    return details;
}
