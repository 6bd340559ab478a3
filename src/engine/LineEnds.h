#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Line ends in a converter's output: \n, or \r after a statistics line that
// is redrawn in place.
//
// Byte loops rather than memchr or memrchr: they stop at the nearest line
// end, where a search for one kind of line end would run over the whole
// chunk when the lines end in the other kind.
namespace LineEnds {

inline bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Index of the first line end, or -1.
inline qsizetype first(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLineEnd(bytes[i]))
            return i;
    }
    return -1;
}

// Index of the last line end in [0, end), or -1.
inline qsizetype lastBefore(QByteArrayView bytes, qsizetype end) {
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (isLineEnd(bytes[i]))
            return i;
    }
    return -1;
}

inline qsizetype last(QByteArrayView bytes) {
    return lastBefore(bytes, bytes.size());
}

// Appends what fits of `bytes` without making `line` longer than maxLength,
// so that an overlong line keeps only its first bytes.
inline void appendCapped(QByteArray &line, QByteArrayView bytes, qsizetype maxLength) {
    const qsizetype room = maxLength - line.size();
    if (room > 0)
        line.append(bytes.first(qMin(room, bytes.size())));
}

} // namespace LineEnds
