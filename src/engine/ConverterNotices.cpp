/*
 * Cuts raw output into lines and returns those that start with the prefix, carrying an unfinished
 * line in m_partial from one feed to the next.
 */
#include "ConverterNotices.h"

#include "LineEnds.h"

ConverterNotices::ConverterNotices(const QString &converterName)
    : m_prefix(converterName.toLocal8Bit() + ": ") {}

QStringList ConverterNotices::feed(QByteArrayView chunk) {
    QStringList notices;
    for (qsizetype end = LineEnds::first(chunk); end >= 0; end = LineEnds::first(chunk)) {
        LineEnds::appendCapped(m_partial, chunk.first(end), MaxLineLength);
        readLine(notices);
        chunk = chunk.sliced(end + 1);
    }
    // The rest has no line end yet. The cap applies to the joined line, however many chunks it
    // comes in.
    LineEnds::appendCapped(m_partial, chunk, MaxLineLength);
    return notices;
}

void ConverterNotices::reset() {
    m_partial.clear();
}

void ConverterNotices::readLine(QStringList &notices) {
    if (m_partial.startsWith(m_prefix)) {
        const QString notice =
            QString::fromLocal8Bit(QByteArrayView(m_partial).sliced(m_prefix.size())).trimmed();
        if (!notice.isEmpty())
            notices.append(notice);
    }
    m_partial.clear();
}
