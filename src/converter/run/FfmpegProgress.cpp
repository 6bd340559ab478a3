/*
 * Turns the raw bytes of FFmpeg's progress report into a position in seconds. feed cuts the chunks
 * into lines, a position found waits in m_given, and the end of its block makes it the current
 * one, which takePositionLine hands out once.
 */
#include "FfmpegProgress.h"

#include "ConverterContract.h"

namespace {

constexpr QByteArrayView positionKey = "out_time_us=";
constexpr QByteArrayView blockEnd = "progress=";

// Seconds, or -1 for "N/A", a negative time or anything unreadable.
double secondsOf(QByteArrayView microseconds) {
    bool ok = false;
    const qint64 value = microseconds.toLongLong(&ok);
    return ok && value >= 0 ? double(value) / 1e6 : -1;
}

} // namespace

int FfmpegProgress::feed(QByteArrayView chunk) {
    const qint64 before = m_blocks;
    for (qsizetype end = chunk.indexOf('\n'); end >= 0; end = chunk.indexOf('\n')) {
        keep(chunk.first(end));
        if (!m_overlong)
            takeLine(m_partial);
        m_partial.clear();
        m_overlong = false;
        chunk = chunk.sliced(end + 1);
    }
    // What follows the last line end waits in m_partial: "progr" and then "ess=end\n" complete one
    // block, in the second call.
    keep(chunk);
    return int(m_blocks - before);
}

// A line that grows longer than maxLine is dropped whole.
void FfmpegProgress::keep(QByteArrayView bytes) {
    if (m_partial.size() + bytes.size() > maxLine) {
        // The flag stays set up to the line end; without it a later short piece would fit again
        // and be read as a line of its own.
        m_overlong = true;
        m_partial.clear();
    }
    if (!m_overlong)
        m_partial += bytes;
}

void FfmpegProgress::takeLine(QByteArrayView line) {
    line = line.trimmed();
    if (line.startsWith(blockEnd)) {
        endBlock();
        return;
    }
    if (line.startsWith(positionKey))
        m_given = secondsOf(line.sliced(positionKey.size()));
}

void FfmpegProgress::endBlock() {
    ++m_blocks;
    // A block without a usable position leaves the earlier one standing.
    if (m_given >= 0)
        m_seconds = m_given;
    m_given = -1;
}

QByteArray FfmpegProgress::takePositionLine() {
    if (m_seconds < 0 || m_seconds == m_told)
        return {};
    m_told = m_seconds;
    return QByteArray(ConverterContract::positionLine)
        .append(QByteArray::number(m_seconds, 'f', 3))
        .append('\n');
}
