/*
 * Reads each chunk from its end, so the search stops at the last line worth showing. feed() keeps
 * the unfinished line in one buffer and the last shown complete line in another; lastLine()
 * prefers the unfinished one when it has something to show.
 */
#include "OutputTail.h"

#include "LineEnds.h"
#include "ProgressParser.h"

#include <QtCore/qchar.h>

#include <algorithm>

void OutputTail::feed(QByteArrayView chunk) {
    const qsizetype lastTerminator = LineEnds::last(chunk);
    if (lastTerminator < 0) {
        LineEnds::appendCapped(m_partial, chunk, MaxLineLength);
        return;
    }
    // Walk the complete lines backwards until a non-blank one turns up; the
    // first of them continues the line that was still being written.
    qsizetype end = lastTerminator;
    for (;;) {
        const qsizetype start = LineEnds::lastBefore(chunk, end);
        const QByteArrayView line = chunk.sliced(start + 1, end - start - 1);
        // No earlier line end in this chunk: the piece finishes the line carried over in
        // m_partial, so the two are joined before being judged.
        if (start < 0) {
            LineEnds::appendCapped(m_partial, line, MaxLineLength);
            if (isShown(m_partial))
                m_last = m_partial;
            break;
        }
        if (isShown(line)) {
            m_last = line.first(qMin(line.size(), MaxLineLength)).toByteArray();
            break;
        }
        end = start;
    }
    // Cleared even when the loop stopped early: the carried-over line has ended too, and a later
    // one took its place.
    m_partial.clear();
    LineEnds::appendCapped(m_partial, chunk.sliced(lastTerminator + 1), MaxLineLength);
}

QString OutputTail::lastLine() const {
    const QByteArray &line = isShown(m_partial) ? m_partial : m_last;
    return QString::fromUtf8(line).trimmed();
}

bool OutputTail::isShown(QByteArrayView line) {
    if (ProgressParser::isMachineLine(line))
        return false;
    return !std::all_of(line.begin(), line.end(), [](char c) { return QChar::isSpace(uchar(c)); });
}
