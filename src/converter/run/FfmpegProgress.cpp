#include "FfmpegProgress.h"

#include "ConverterContract.h"

#include <QList>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace {

// In the order of FfmpegProgress::Key.
constexpr QByteArrayView keys[] = {"out_time_us=", "out_time=", "out_time_ms="};
constexpr QByteArrayView blockEnd = "progress=";

std::optional<qint64> wholeNumber(QByteArrayView text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// "[-]H+:MM:SS[.f+]" in seconds.
std::optional<double> clockTime(QByteArrayView text) {
    const bool negative = text.startsWith('-');
    const QList<QByteArray> parts = text.sliced(negative).toByteArray().split(':');
    if (parts.size() != 3 || parts[1].size() != 2 || parts[2].size() < 2)
        return std::nullopt;
    const std::optional<qint64> hours = wholeNumber(parts[0]);
    const std::optional<qint64> minutes = wholeNumber(parts[1]);
    bool ok = false;
    const double seconds = parts[2].toDouble(&ok);
    if (!hours || *hours < 0 || !minutes || *minutes < 0 || *minutes >= 60 || !ok || seconds < 0 ||
        seconds >= 60 || !std::isdigit(uchar(parts[2][0])))
        return std::nullopt;
    const double total = double(*hours) * 3600 + double(*minutes) * 60 + seconds;
    return negative ? -total : total;
}

// Seconds, or -1 for "N/A", a negative time or anything unreadable.
double secondsOf(bool isClock, QByteArrayView value) {
    std::optional<double> seconds;
    if (isClock)
        seconds = clockTime(value);
    else if (const std::optional<qint64> micro = wholeNumber(value))
        seconds = double(*micro) / 1e6;
    return seconds && *seconds >= 0 ? *seconds : -1;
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
    keep(chunk);
    return int(m_blocks - before);
}

// A line that grows longer than maxLine is dropped whole.
void FfmpegProgress::keep(QByteArrayView bytes) {
    if (m_partial.size() + bytes.size() > maxLine) {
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
    for (int key = 0; key < KeyCount; ++key) {
        if (line.startsWith(keys[key]))
            m_given[key] = secondsOf(key == Clock, line.sliced(keys[key].size()));
    }
}

void FfmpegProgress::endBlock() {
    ++m_blocks;
    const double *known =
        std::find_if(std::begin(m_given), std::end(m_given), [](double s) { return s >= 0; });
    if (known != std::end(m_given))
        m_seconds = *known;
    std::fill(std::begin(m_given), std::end(m_given), -1);
}

QByteArray FfmpegProgress::takePositionLine() {
    if (m_seconds < 0 || m_seconds == m_told)
        return {};
    m_told = m_seconds;
    return QByteArray(ConverterContract::positionLine)
        .append(QByteArray::number(m_seconds, 'f', 3))
        .append('\n');
}
