#include "ProgressParser.h"

#include "ConverterContract.h"
#include "LineEnds.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr QByteArrayView DurationKey("Duration: ");
constexpr QByteArrayView TimeKey("time=");

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits at `pos`; answers how many there were.
qsizetype readDigits(QByteArrayView text, qsizetype pos, double *value) {
    qsizetype n = 0;
    *value = 0;
    while (pos + n < text.size() && isDigit(text[pos + n]) && n < 12) {
        *value = *value * 10 + (text[pos + n] - '0');
        ++n;
    }
    return n;
}

} // namespace

bool ProgressParser::feed(QByteArrayView chunk) {
    if (chunk.isEmpty())
        return false;
    const qsizetype last = LineEnds::last(chunk);
    if (last < 0) {
        keepPartial(chunk);
        return false;
    }
    const qsizetype first = LineEnds::first(chunk);
    keepPartial(chunk.first(first));
    bool changed = readLines(m_partial);
    m_partial.clear();
    if (last > first)
        changed |= readLines(chunk.sliced(first + 1, last - first - 1));
    keepPartial(chunk.sliced(last + 1));
    return changed;
}

void ProgressParser::reset() {
    *this = ProgressParser();
}

double ProgressParser::parseTime(QByteArrayView text) {
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
    qsizetype pos = readDigits(text, 0, &hours);
    if (pos == 0 || pos >= text.size() || text[pos] != ':')
        return -1;
    ++pos;
    if (readDigits(text, pos, &minutes) != 2 || minutes >= 60)
        return -1;
    pos += 2;
    if (pos >= text.size() || text[pos] != ':')
        return -1;
    ++pos;
    if (readDigits(text, pos, &seconds) != 2 || seconds >= 60)
        return -1;
    pos += 2;
    if (pos < text.size() && text[pos] == '.') {
        // One division, so that "01.04" gives the same double as 1.04.
        double fraction = 0;
        const qsizetype digits = readDigits(text, pos + 1, &fraction);
        const double scale = std::pow(10.0, double(digits));
        seconds = (seconds * scale + fraction) / scale;
    }
    return hours * 3600 + minutes * 60 + seconds;
}

// `lines` holds complete lines only. Each run's announcement starts its
// part: the positions before it belong to the run before it.
bool ProgressParser::readLines(QByteArrayView lines) {
    if (lines.isEmpty())
        return false;
    bool changed = false;
    if (!m_durationSeen)
        changed = readDuration(lines);
    static const QByteArrayView announcement(ConverterContract::passAnnouncement);
    qsizetype unread = 0;
    for (qsizetype at = lines.indexOf(announcement); at >= 0;
         at = lines.indexOf(announcement, at + 1)) {
        if (at > 0 && !LineEnds::isLineEnd(lines[at - 1]))
            continue;
        const QByteArrayView rest = lines.sliced(at);
        const qsizetype end = LineEnds::first(rest);
        const std::optional<Part> part = passPart(end < 0 ? rest : rest.first(end));
        if (!part)
            continue;
        changed |= readPosition(lines.sliced(unread, at - unread));
        m_part = *part;
        ++m_passes;
        unread = end < 0 ? lines.size() : at + end;
    }
    return readPosition(lines.sliced(unread)) || changed;
}

// "Pass 2 of 2: 26% to 100% of the work"
std::optional<ProgressParser::Part> ProgressParser::passPart(QByteArrayView line) {
    static const QRegularExpression pass(
        QStringLiteral("^%1\\d+ of \\d+: (\\d+)% to (\\d+)% of the work$")
            .arg(QRegularExpression::escape(
                QLatin1StringView(ConverterContract::passAnnouncement))));
    const QRegularExpressionMatch match = pass.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    const Part part{match.captured(1).toDouble() / 100, match.captured(2).toDouble() / 100};
    if (part.from > part.to || part.to > 1)
        return std::nullopt;
    return part;
}

double ProgressParser::ofTheWhole(double seconds) const {
    if (m_duration <= 0)
        return seconds;
    const double done = std::min(seconds / m_duration, 1.0);
    return m_duration * (m_part.from + (m_part.to - m_part.from) * done);
}

// The first well-formed Duration line is the input's; later ones (outputs,
// metadata) are not looked at.
bool ProgressParser::readDuration(QByteArrayView lines) {
    for (qsizetype at = lines.indexOf(DurationKey); at >= 0;
         at = lines.indexOf(DurationKey, at + 1)) {
        const QByteArrayView value = lines.sliced(at + DurationKey.size());
        if (value.startsWith("N/A")) {
            m_durationSeen = true;
            return false;
        }
        const double seconds = parseTime(value);
        if (seconds >= 0) {
            m_durationSeen = true;
            m_duration = seconds > 0 ? seconds : -1;
            return m_duration > 0;
        }
    }
    return false;
}

// Only the latest readable position of the chunk matters.
bool ProgressParser::readPosition(QByteArrayView lines) {
    for (qsizetype at = lines.lastIndexOf(TimeKey); at >= 0;
         at = at > 0 ? lines.lastIndexOf(TimeKey, at - 1) : -1) {
        const char before = at > 0 ? lines[at - 1] : ' ';
        if (before != ' ' && !LineEnds::isLineEnd(before))
            continue;
        const double parsed = parseTime(lines.sliced(at + TimeKey.size()));
        if (parsed < 0)
            continue;
        const double seconds = ofTheWhole(parsed);
        if (seconds == m_position)
            return false;
        m_position = seconds;
        return true;
    }
    return false;
}

void ProgressParser::keepPartial(QByteArrayView bytes) {
    LineEnds::appendCapped(m_partial, bytes, MaxLineLength);
}
