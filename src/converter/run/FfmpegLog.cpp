/*
 * Reads FFmpeg's messages as they arrive in chunks and keeps the line that best explains a
 * failure. feed() cuts the chunks into lines, takeLine() weighs each from -1 to 4 and remembers
 * the heaviest and the last, and failureLine() returns one of them with the destination in place
 * of the name FFmpeg wrote to. finish() must follow the last chunk, or a final line without a line
 * end is not weighed. Whether a line reported a write error is noted separately from that choice.
 */
#include "FfmpegLog.h"

#include <QSet>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Kept in lower case, because weight() lowers the line before searching; an entry with a capital
// would never match. The other two lists are compared with the line as FFmpeg spelled it.
constexpr QByteArrayView errorWords[] = {
    "error",     "invalid",         "not supported", "unsupported",  "no such",      "not found",
    "unknown",   "denied",          "no space",      "could not",    "cannot",       "can't",
    "failed",    "unable",          "must be",       "incorrect",    "not allowed",  "too many",
    "too large", "too small",       "out of range",  "impossible",   "incompatible", "unrecognized",
    "does not",  "not implemented", "mismatch",      "is not",       "too low",      "too high",
    "too big",   "not compatible",  "non-standard",  "experimental",
};

// Lines that only repeat that something failed, after the line with the cause.
constexpr QByteArrayView genericMarks[] = {
    "maybe incorrect parameters",
    "Error selecting an encoder",
    "Error initializing output stream",
    "Error while opening encoder",
    "Error opening output file",
    "Could not write header for output file",
    // After a muxer's or encoder's own complaint; a full disk reads "No space
    // left on device" instead and stays a cause.
    "av_interleaved_write_frame(): Invalid argument",
    "Error submitting video frame to the encoder",
    "Error while decoding stream",
    "Error while filtering",
    "Error while processing the decoded data",
    // FFmpeg 7's threads say so, each after the cause.
    "Error sending frames to consumers",
    "Task finished with error code",
    "Terminating thread with return code",
    "Could not open encoder before EOF",
    "because at least one of its streams received no packets",
};

// Checked apart from the weight: "av_interleaved_write_frame(): Invalid argument" weighs just 1 as
// an explanation, yet still marks a write error.
constexpr QByteArrayView writeErrorMarks[] = {
    "Error writing trailer",
    "Error closing file",
    "av_interleaved_write_frame()",
    "Error muxing a packet",
    "Error submitting a packet to the muxer",
};

// The texts FFmpeg prints after ": " for a failed call: the system's error
// texts and FFmpeg's own.
const QSet<QByteArray> &reasons() {
    static const QSet<QByteArray> texts = [] {
        QSet<QByteArray> set;
        // Linux numbers its errors up to 133, so the loop takes in the system's whole list.
        for (int error = 1; error < 134; ++error)
            set.insert(QByteArray(std::strerror(error)));
        for (const char *text :
             {"Invalid data found when processing input", "Protocol not found", "Encoder not found",
              "Decoder not found", "Muxer not found", "Demuxer not found", "Option not found",
              "Stream not found", "Filter not found", "Bitstream filter not found", "End of file",
              "Immediate exit requested", "Internal bug, should not have happened",
              "Bug detected, please report the issue", "Unknown error occurred",
              "Experimental feature", "Buffer too small",
              "Not yet implemented in FFmpeg, patches welcome"})
            set.insert(QByteArray(text));
        return set;
    }();
    return texts;
}

bool containsAny(QByteArrayView text, auto const &needles) {
    for (const QByteArrayView needle : needles) {
        if (text.contains(needle))
            return true;
    }
    return false;
}

bool isProgress(QByteArrayView line) {
    return line.contains("time=") && line.contains("speed=");
}

bool isNoise(QByteArrayView line) {
    return line.startsWith("frame=") || line.startsWith("size=") || line.startsWith("video:") ||
           line == "Conversion failed!" || isProgress(line);
}

// Looks at what follows the last ": ", so "out.mp4: Permission denied" is tested as "Permission
// denied". One closing full stop is dropped; the rest must equal a known reason exactly.
bool endsWithReason(QByteArrayView line) {
    const qsizetype at = line.lastIndexOf(": ");
    if (at < 0)
        return false;
    QByteArrayView reason = line.sliced(at + 2).trimmed();
    if (reason.endsWith('.'))
        reason.chop(1);
    return reasons().contains(reason.toByteArray());
}

// "[mp2 @ 0x55e4d3250240] Sample rate ..." reads "mp2: Sample rate ...".
QByteArray withoutContextAddress(const QByteArray &line) {
    // For "[mp2 @ 0x55e4d3250240] Sample rate", `at` is 4 and the name is the three characters
    // after the bracket. A missing "] " gives -1 for `end`, which is below `at`, so the line is
    // returned unchanged.
    const qsizetype at = line.indexOf(" @ 0x");
    const qsizetype end = line.indexOf("] ");
    if (!line.startsWith('[') || at < 2 || end < at)
        return line;
    for (qsizetype i = at + 5; i < end; ++i) {
        if (!std::isxdigit(uchar(line[i])))
            return line;
    }
    return line.sliced(1, at - 1) + ": " + line.sliced(end + 2);
}

bool isIndented(QByteArrayView line) {
    return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

FfmpegLog::FfmpegLog(const QByteArray &writeName)
    : m_writeName(writeName), m_writeFileName(writeName.sliced(writeName.lastIndexOf('/') + 1)) {}

// A chunk may end anywhere, so the unfinished rest waits in m_partial for the next call. A
// carriage return ends a line too, since FFmpeg redraws its progress with it; the empty line that
// "\r\n" leaves is dropped by takeLine().
void FfmpegLog::feed(QByteArrayView chunk) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        if (!isLineEnd(chunk[i]))
            continue;
        append(chunk.sliced(start, i - start));
        takeLine(m_partial);
        m_partial.clear();
        start = i + 1;
    }
    append(chunk.sliced(start));
}

// A line longer than maxLine keeps its beginning.
void FfmpegLog::append(QByteArrayView bytes) {
    const qsizetype room = std::max<qsizetype>(0, maxLine - m_partial.size());
    m_partial += bytes.first(std::min(room, bytes.size()));
}

void FfmpegLog::finish() {
    if (!m_partial.isEmpty())
        takeLine(m_partial);
    m_partial.clear();
}

void FfmpegLog::takeLine(QByteArrayView line) {
    if (line.trimmed().isEmpty())
        return;
    const int lineWeight = weight(line);
    // Noise is remembered as the last line too, which makes m_lastIsPlain false: a log ending in
    // "Conversion failed!" offers no last line as an explanation.
    m_last = line.trimmed().toByteArray();
    m_lastIsPlain = lineWeight >= 0 && !isIndented(line);
    // Among equal weights the later line wins, while a repeat of weight 1 after a cause of weight
    // 3 changes nothing. Lines of weight 0 or less are never the best.
    if (lineWeight > 0 && lineWeight >= m_bestWeight) {
        m_best = m_last;
        m_bestWeight = lineWeight;
    }
    if (isWriteError(line))
        m_writeError = true;
}

// From least to most telling: -1 for progress and summaries, 0 for lines without an error word, 1
// for repeats, 2 for an error without a known reason, 3 with one, 4 when it also names the file
// being written. "out.mp4: No space left on device" gets 4 if out.mp4 is that file, otherwise 3.
int FfmpegLog::weight(QByteArrayView line) const {
    if (isNoise(line.trimmed()))
        return -1;
    // FFmpeg's errors begin at the start of the line; indented lines are
    // stream descriptions and metadata, which may hold any text.
    if (isIndented(line))
        return 0;
    if (!containsAny(line.toByteArray().toLower(), errorWords))
        return 0;
    if (containsAny(line, genericMarks))
        return 1;
    if (!endsWithReason(line))
        return 2;
    return namesWriteFile(line) ? 4 : 3;
}

bool FfmpegLog::isWriteError(QByteArrayView line) const {
    // Weight 4 is an error with a known reason about the written file itself, so it counts even
    // without one of the marks.
    return containsAny(line, writeErrorMarks) || weight(line) == 4;
}

// Some messages give the whole path and others the bare file name, so either will do.
bool FfmpegLog::namesWriteFile(QByteArrayView line) const {
    return line.contains(m_writeName) || line.contains(m_writeFileName);
}

QByteArray FfmpegLog::failureLine(const QByteArray &destination) const {
    // A weighed error is preferred even when other lines followed it. Empty when there is neither
    // such an error nor a plain last line; the caller then falls back on the exit status.
    if (m_bestWeight > 0)
        return rewritten(m_best, destination);
    // A line FFmpeg ended on is its own explanation, whatever its words.
    return m_lastIsPlain ? rewritten(m_last, destination) : QByteArray();
}

QByteArray FfmpegLog::rewritten(QByteArray line, const QByteArray &destination) const {
    // The full path goes first: replacing the bare name first would leave its folder standing in
    // front of the destination.
    line.replace(m_writeName, destination);
    line.replace(m_writeFileName, destination);
    return withoutContextAddress(line);
}
