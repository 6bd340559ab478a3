#include "OutputTail.h"

#include <QtCore/qchar.h>

namespace {

// Index of the last line end in [0, end), or -1. A byte loop stops at the
// nearest line end; memrchr for one kind would run over the whole chunk
// when the lines end in the other kind.
qsizetype lastTerminatorBefore(QByteArrayView bytes, qsizetype end) {
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return i;
    }
    return -1;
}

} // namespace

void OutputTail::feed(QByteArrayView chunk) {
    const qsizetype lastTerminator = lastTerminatorBefore(chunk, chunk.size());
    if (lastTerminator < 0) {
        appendCapped(m_partial, chunk);
        return;
    }
    // Walk the complete lines backwards until a non-blank one turns up; the
    // first of them continues the line that was still being written.
    qsizetype end = lastTerminator;
    for (;;) {
        const qsizetype start = lastTerminatorBefore(chunk, end);
        const QByteArrayView line = chunk.sliced(start + 1, end - start - 1);
        if (start < 0) {
            appendCapped(m_partial, line);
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
    appendCapped(m_partial, chunk.sliced(lastTerminator + 1));
}

void OutputTail::clear() {
    m_partial.clear();
    m_last.clear();
}

QString OutputTail::lastLine() const {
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

void OutputTail::appendCapped(QByteArray &line, QByteArrayView bytes) {
    const qsizetype room = MaxLineLength - line.size();
    if (room > 0)
        line.append(bytes.first(qMin(room, bytes.size())));
}
