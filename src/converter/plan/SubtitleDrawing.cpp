#include "SubtitleDrawing.h"

using namespace Qt::StringLiterals;

namespace SubtitleDrawing {

namespace {

// A value of a filter's option between single quotes, inside which only a
// quote ends it: a quote is written as quote, backslash-quote, quote.
QString quotedValue(const QString &value) {
    return u'\'' + QString(value).replace(u"'"_s, u"'\\''"_s) + u'\'';
}

// A filter's options as one part of a filter graph, whose parser reads
// quotes, backslashes, brackets, commas and semicolons before the filter
// sees its options.
QString graphEscaped(const QString &options) {
    QString escaped;
    for (const QChar c : options) {
        if (u"\\'[],;"_s.contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

QString filter(const QString &path, int track) {
    return u"subtitles="_s +
           graphEscaped(u"filename="_s + quotedValue(path) + u":si="_s + QString::number(track));
}

} // namespace SubtitleDrawing
