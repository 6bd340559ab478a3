/*
 * Puts chunks together into complete lines and reads the duration, the pass announcements and the
 * positions from them. feed() completes the carried-over line first, then hands the other complete
 * lines over as one block and keeps the unfinished end. readLines() looks for the duration before
 * any position, because ofTheWhole() needs it for scaling, and then goes from announcement to
 * announcement, so that each position is scaled by the part in force where it was written.
 * Duration, part and position last from chunk to chunk until reset().
 */
#include "ProgressParser.h"

#include "ConverterContract.h"
#include "LineEnds.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Made at run time: under the sanitizers the texts' addresses are no
// constants.
const QByteArrayView machineMark(ConverterContract::machineLineMark);
const QByteArrayView durationKey(ConverterContract::durationLine);
const QByteArrayView positionKey(ConverterContract::positionLine);
const QByteArrayView announcement(ConverterContract::passAnnouncement);

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "12" or "12.340", as the converter writes seconds.
std::optional<double> secondsOf(QByteArrayView text) {
    const qsizetype dot = text.indexOf('.');
    const QByteArrayView whole = dot < 0 ? text : text.first(dot);
    const QByteArrayView fraction = dot < 0 ? QByteArrayView() : text.sliced(dot + 1);
    const auto digits = [](QByteArrayView part) {
        return std::all_of(part.begin(), part.end(), isDigit);
    };
    if (whole.isEmpty() || whole.size() > 12 || !digits(whole) ||
        (dot >= 0 && (fraction.isEmpty() || !digits(fraction))))
        return std::nullopt;
    return text.toDouble();
}

// The start of the first line at or after `from` that begins with `key`,
// or -1.
qsizetype lineStarting(QByteArrayView lines, QByteArrayView key, qsizetype from) {
    // A key in the middle of a line is passed over, so other output that merely quotes it is not
    // read as a value.
    for (qsizetype at = lines.indexOf(key, from); at >= 0; at = lines.indexOf(key, at + 1)) {
        if (at == 0 || LineEnds::isLineEnd(lines[at - 1]))
            return at;
    }
    return -1;
}

// The same, for the last such line that starts before `end`.
qsizetype lastLineStarting(QByteArrayView lines, QByteArrayView key, qsizetype end) {
    // The search position is the last index where a match may start. Index 0 needs its own case,
    // because -1 would make lastIndexOf() start again from the end and the loop would not finish.
    for (qsizetype at = end > 0 ? lines.lastIndexOf(key, end - 1) : -1; at >= 0;
         at = at > 0 ? lines.lastIndexOf(key, at - 1) : -1) {
        if (at == 0 || LineEnds::isLineEnd(lines[at - 1]))
            return at;
    }
    return -1;
}

// The rest of the line that starts at `at` with `key`.
QByteArrayView valueAt(QByteArrayView lines, qsizetype at, QByteArrayView key) {
    // With an empty key this gives the whole line, which is how readLines() gets an announcement.
    const QByteArrayView rest = lines.sliced(at + key.size());
    const qsizetype end = LineEnds::first(rest);
    return end < 0 ? rest : rest.first(end);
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
    // After "#trellin:posi" in one chunk, "tion 12.340\n" in the next completes the line here,
    // before the rest of the chunk is read, so that lines keep their order.
    keepPartial(chunk.first(first));
    bool changed = readLines(m_partial);
    m_partial.clear();
    // With a single line end in the chunk, the line just read was the only complete one.
    if (last > first)
        changed |= readLines(chunk.sliced(first + 1, last - first - 1));
    keepPartial(chunk.sliced(last + 1));
    return changed;
}

void ProgressParser::reset() {
    *this = ProgressParser();
}

bool ProgressParser::isMachineLine(QByteArrayView line) {
    return line.startsWith(machineMark);
}

// `lines` holds complete lines only. Each run's announcement starts its
// part: the positions before it belong to the run before it.
bool ProgressParser::readLines(QByteArrayView lines) {
    bool changed = false;
    if (!m_durationSeen)
        changed = readDuration(lines);
    qsizetype unread = 0;
    for (qsizetype at = lineStarting(lines, announcement, 0); at >= 0;
         at = lineStarting(lines, announcement, at + 1)) {
        const QByteArrayView line = valueAt(lines, at, {});
        const std::optional<Part> part = passPart(line);
        if (!part)
            continue;
        // Read before m_part changes: these positions belong to the earlier run, and the new part
        // would scale them wrongly.
        changed |= readPosition(lines.sliced(unread, at - unread));
        m_part = *part;
        ++m_passes;
        unread = at + line.size();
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
    // A part that runs backwards or past 100% is ignored like any other malformed line, and the
    // previous part stays in force.
    if (part.from > part.to || part.to > 1)
        return std::nullopt;
    return part;
}

double ProgressParser::ofTheWhole(double seconds) const {
    // Without a known duration a share of the work cannot be turned into seconds, so the position
    // stays as the run gave it.
    if (m_duration <= 0)
        return seconds;
    const double done = std::min(seconds / m_duration, 1.0);
    // With a duration of 100 s, a part from 0.26 to 1 and 50 s reached: 100 * (0.26 + 0.74 * 0.5)
    // = 63 s of the whole.
    return m_duration * (m_part.from + (m_part.to - m_part.from) * done);
}

// The converter says the length once; the first well-formed line counts.
bool ProgressParser::readDuration(QByteArrayView lines) {
    for (qsizetype at = lineStarting(lines, durationKey, 0); at >= 0;
         at = lineStarting(lines, durationKey, at + 1)) {
        if (const std::optional<double> seconds = secondsOf(valueAt(lines, at, durationKey))) {
            m_durationSeen = true;
            // A length of 0 means unknown, yet it counts as seen: m_duration stays -1 and later
            // duration lines are not read.
            m_duration = *seconds > 0 ? *seconds : -1;
            return m_duration > 0;
        }
    }
    return false;
}

// Only the latest readable position of the lines matters.
bool ProgressParser::readPosition(QByteArrayView lines) {
    // Goes backwards, so that a malformed last position falls back to the one before it in the
    // same block.
    for (qsizetype at = lastLineStarting(lines, positionKey, lines.size()); at >= 0;
         at = lastLineStarting(lines, positionKey, at)) {
        const std::optional<double> parsed = secondsOf(valueAt(lines, at, positionKey));
        if (!parsed)
            continue;
        const double seconds = ofTheWhole(*parsed);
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
