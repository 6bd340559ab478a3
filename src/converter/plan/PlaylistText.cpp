/*
 * Tells a playlist's kind by its first bytes and picks out the names it points to, with a line
 * reader for each kind. The names come out in the order of the text, duplicates included, with %XX
 * escapes left in and no path resolved; judging them is the caller's part. Nothing here opens a
 * file.
 */
#include "PlaylistText.h"

#include <QRegularExpression>
#include <QString>

using namespace Qt::StringLiterals;

namespace PlaylistText {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// URI="..." or URI=... in a tag's attribute list.
void addUriAttributes(const QByteArray &line, QList<QByteArray> &names) {
    static const QRegularExpression uri(u"(?:^|[:,\\s])URI=(?:\"([^\"]*)\"|([^,]*))"_s);
    for (const QRegularExpressionMatch &match : uri.globalMatch(QString::fromLatin1(line)))
        names << (match.hasCaptured(1) ? match.captured(1) : match.captured(2)).toLatin1();
}

QList<QByteArray> hlsEntries(QByteArrayView text) {
    QList<QByteArray> names;
    // Trimming each line also drops the "\r" of CRLF line ends.
    for (const QByteArray &raw : text.toByteArray().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('#'))
            addUriAttributes(line, names);
        else if (!line.isEmpty())
            names << line;
    }
    return names;
}

// One word as FFmpeg's av_get_token reads it: a backslash takes the next
// character as it is, single quotes take everything up to the next quote.
QByteArray token(QByteArrayView line) {
    QByteArray word;
    qsizetype at = 0;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    // The word ends at the first blank outside quotes: 'a b'\''c.ts' gives a b'c.ts. A backslash
    // that ends the line is kept as itself.
    for (; at < line.size() && !isBlank(line[at]); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            word += line[++at];
        } else if (line[at] == '\'') {
            // An unclosed quote runs to the end of the line.
            while (++at < line.size() && line[at] != '\'')
                word += line[at];
        } else {
            word += line[at];
        }
    }
    return word;
}

QList<QByteArray> concatEntries(QByteArrayView text) {
    QList<QByteArray> names;
    for (const QByteArray &raw : text.toByteArray().split('\n')) {
        const QByteArray line = raw.trimmed();
        // The blank is required so that a longer word starting with "file" is not taken for the
        // directive.
        if (line.startsWith("file") && line.size() > 4 && isBlank(line.at(4)))
            names << token(QByteArrayView(line).sliced(4));
    }
    return names;
}

} // namespace

Kind kindOf(QByteArrayView text) {
    if (text.startsWith("#EXTM3U"))
        return Kind::Hls;
    if (text.startsWith("ffconcat version 1.0"))
        return Kind::Concat;
    return Kind::None;
}

QList<QByteArray> entries(Kind kind, QByteArrayView text) {
    switch (kind) {
    case Kind::Hls:
        return hlsEntries(text);
    case Kind::Concat:
        return concatEntries(text);
    case Kind::None:
        break;
    }
    return {};
}

} // namespace PlaylistText
