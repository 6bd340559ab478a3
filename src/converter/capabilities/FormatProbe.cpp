/*
 * Builds an FFmpeg command line that makes it name the format of an extension, then reads the
 * choice back from the log; a log with neither message leaves the answer Unknown.
 */
#include "FormatProbe.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList FormatProbe::arguments(const QString &extension) {
    // The "Output #0" line that parse() looks for is logged at info level, so a quieter level
    // would lose it.
    return {u"-nostdin"_s, u"-v"_s, u"info"_s, u"-y"_s, u"/dev/null/probe."_s + extension};
}

FormatProbe FormatProbe::parse(const QString &log) {
    FormatProbe probe;
    static const QRegularExpression chosen(u"^Output #0, ([^,]+), to "_s,
                                           QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch match = chosen.match(log); match.hasMatch()) {
        probe.answer = Answer::Writable;
        probe.muxer = match.captured(1);
    } else if (log.contains(u"Unable to find a suitable output format"_s)) {
        probe.answer = Answer::Unwritable;
    }
    return probe;
}
