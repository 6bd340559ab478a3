/*
 * Tests whether a raw name survives the trip through QString, and builds a readable form for one
 * that does not. That form is made character by character, with isText judging each piece.
 */
#include "NameText.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// How many bytes the character that begins with this byte takes in UTF-8;
// 0 for a byte that begins none.
qsizetype sequenceLength(uchar lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, which UTF-8 forbids.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

namespace NameText {

bool isText(QByteArrayView name) {
    const QByteArray bytes = name.toByteArray();
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString shown(QByteArrayView name) {
    if (isText(name))
        return QFile::decodeName(name.toByteArray());
    QString text;
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = sequenceLength(uchar(name[at]));
        // Cut at the name's end, so a truncated character comes out too short and is escaped.
        const QByteArrayView character = name.sliced(at, std::min(length, name.size() - at));
        if (length > 0 && character.size() == length && isText(character)) {
            text += character == "\\" ? u"\\\\"_s : QFile::decodeName(character.toByteArray());
            at += length;
        } else {
            text += u"\\x%1"_s.arg(uint(uchar(name[at])), 2, 16, QChar(u'0'));
            // Moves on one byte only: in C3 41 the C3 is escaped and the "A" still shows.
            ++at;
        }
    }
    return text;
}

} // namespace NameText
