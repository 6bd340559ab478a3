/*
 * Replaces characters a terminal would act on with visible escapes. Both public functions go
 * through shown() and differ only in whether line breaks and tabs are kept. Text without such
 * characters comes back unchanged.
 */
#include "TerminalText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// C0, DEL and C1.
bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f);
}

// The embeddings and overrides (U+202A to U+202E) and the isolates (U+2066
// to U+2069).
bool turnsDirection(char16_t c) {
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped(char16_t c) {
    switch (c) {
    case 0x1b:
        return u"\\e"_s;
    case u'\n':
        return u"\\n"_s;
    case u'\r':
        return u"\\r"_s;
    case u'\t':
        return u"\\t"_s;
    default:
        break;
    }
    if (c < 0x80)
        return u"\\x"_s + QString::number(c, 16).rightJustified(2, u'0');
    return u"\\u"_s + QString::number(c, 16).rightJustified(4, u'0');
}

QString shown(const QString &text, bool keepsLineBreaks) {
    const auto needsEscape = [keepsLineBreaks](QChar character) {
        const char16_t c = character.unicode();
        // A carriage return is escaped even here, as it would let the text after it overwrite the
        // start of the line.
        if (keepsLineBreaks && (c == u'\n' || c == u'\t'))
            return false;
        return isControl(c) || turnsDirection(c);
    };
    if (std::none_of(text.cbegin(), text.cend(), needsEscape))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text)
        result += needsEscape(c) ? escaped(c.unicode()) : QString(c);
    return result;
}

} // namespace

namespace TerminalText {

QString lines(const QString &text) {
    return shown(text, true);
}

QString line(const QString &text) {
    return shown(text, false);
}

} // namespace TerminalText
