/*
 * Reads and writes sizes as "WxH". At most five digits a side keep toInt() from overflowing; "0x0"
 * matches the pattern but fails isValid().
 */
#include "PictureSize.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString PictureSize::text() const {
    return u"%1x%2"_s.arg(width).arg(height);
}

PictureSize PictureSize::parse(const QString &text) {
    static const QRegularExpression pattern(u"^(\\d{1,5})x(\\d{1,5})$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}
