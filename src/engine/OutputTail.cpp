/*
 * Finds the newest non-blank line by searching each chunk from its end, so earlier lines are not
 * copied. Text after the last line end waits in m_partial for the next chunk.
 */
#include "OutputTail.h"

#include "LineEnds.h"

#include <QtCore/qchar.h>

void OutputTail::feed(QByteArrayView chunk) {
    const qsizetype lastTerminator = LineEnds::last(chunk);
    if (lastTerminator < 0) {
        LineEnds::appendCapped(m_partial, chunk, MaxLineLength);
        return;
    }
    // Walk the complete lines backwards until a non-blank one turns up; the
    // first of them continues the line that was still being written.
    qsizetype end = lastTerminator;
    // With "one\n \ntwo" the blank line is skipped, "one" is joined to the old m_partial and
    // becomes m_last, and "two" is the new m_partial.
    for (;;) {
        const qsizetype start = LineEnds::lastBefore(chunk, end);
        const QByteArrayView line = chunk.sliced(start + 1, end - start - 1);
        if (start < 0) {
            LineEnds::appendCapped(m_partial, line, MaxLineLength);
            if (!isBlank(m_partial))
                m_last = m_partial;
            break;
        }
        if (!isBlank(line)) {
            m_last = line.first(qMin(line.size(), MaxLineLength)).toByteArray();
            break;
        }
        end = start;
    }
    m_partial.clear();
    LineEnds::appendCapped(m_partial, chunk.sliced(lastTerminator + 1), MaxLineLength);
}

QString OutputTail::lastLine() const {
    // An unfinished line is newer than m_last, so it wins unless it is blank.
    const QByteArray &line = isBlank(m_partial) ? m_last : m_partial;
    return QString::fromUtf8(line).trimmed();
}

bool OutputTail::isBlank(QByteArrayView line) {
    for (const char c : line) {
        if (!QChar::isSpace(uchar(c)))
            return false;
    }
    return true;
}
