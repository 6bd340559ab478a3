/*
 * Reads the help text of one muxer with regular expressions: the heading shows whether the muxer
 * exists, and labelled lines give the rest.
 */
#include "MuxerDetails.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The text after "<label>: " up to the closing full stop.
QString field(const QString &help, const QString &label) {
    // The lazy group leaves the closing full stop out: "Common extensions: mp4." gives "mp4".
    // Without such a line the result is empty.
    const QRegularExpression line(u"^\\s*%1:\\s*(.*?)\\.?\\s*$"_s.arg(label),
                                  QRegularExpression::MultilineOption);
    return line.match(help).captured(1);
}

} // namespace

MuxerDetails MuxerDetails::parse(const QString &help, const QString &name) {
    MuxerDetails details;
    // The name is escaped so that its characters match literally. Without this heading, details
    // stays not present.
    const QRegularExpression heading(
        u"^Muxer %1 \\[(.*)\\]:"_s.arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = heading.match(help);
    if (!match.hasMatch())
        return details;
    details.present = true;
    details.raw = match.captured(1).startsWith(u"raw "_s);
    details.extensions = field(help, u"Common extensions"_s).split(u',', Qt::SkipEmptyParts);
    details.defaultVideoCodec = field(help, u"Default video codec"_s);
    details.defaultAudioCodec = field(help, u"Default audio codec"_s);
    return details;
}
