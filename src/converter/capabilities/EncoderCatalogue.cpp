/*
 * Turns FFmpeg's encoder listing into a set of names and answers membership questions from it. The
 * lister runs inside fetch(), which has() calls only for names beginning with "lib"; listed() and
 * answered() merely look at what is already there.
 */
#include "EncoderCatalogue.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

EncoderCatalogue::EncoderCatalogue(std::function<QString()> lister) : m_lister(std::move(lister)) {}

bool EncoderCatalogue::isBuiltIn(const QString &encoder) {
    return !encoder.startsWith(u"lib"_s);
}

bool EncoderCatalogue::has(const QString &encoder) {
    if (isBuiltIn(encoder))
        return true;
    fetch();
    return m_encoders->contains(encoder);
}

void EncoderCatalogue::fetch() {
    // An empty answer is stored as an empty set, so a failed question is not repeated and
    // answered() stays false.
    if (!m_encoders)
        m_encoders = parseListing(m_lister ? m_lister() : QString());
}

QSet<QString> EncoderCatalogue::parseListing(const QString &listing) {
    // Rows look like " V....D libx264   libx264 H.264 / AVC ..."; the legend
    // above the " ------" line has the same shape, so it is skipped.
    static const QRegularExpression row(u"^ ([VAS.][F.][S.][X.][B.][D.]) (\\S+)"_s);
    QSet<QString> encoders;
    bool inTable = false;
    for (const QString &line : listing.split(u'\n')) {
        if (line.trimmed().startsWith(u"---"_s)) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        // The second capture is the name: " V....D libx264 ..." gives "libx264".
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            encoders.insert(match.captured(2));
    }
    return encoders;
}
