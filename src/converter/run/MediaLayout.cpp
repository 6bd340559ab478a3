/*
 * Builds a record of FFmpeg's inputs and of output 0 from its log, one line at a time. A heading
 * chooses the file that m_current points to, the indented lines below it fill that file, and the
 * next plain unindented line closes it. Remarks that come before a listing wait in flags, while
 * decoding results find their stream later by file and stream number, so the lines must come in
 * FFmpeg's order.
 */
#include "MediaLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype maxInputs = 8;
constexpr qsizetype maxStreams = 64;

// "  Duration: 00:01:02.50, start: ..." gives 62.5; "N/A" gives -1.
double durationOf(QByteArrayView line) {
    static const QRegularExpression time(
        QStringLiteral("^  Duration: (\\d+):(\\d\\d):(\\d\\d(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = time.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 +
           match.captured(3).toDouble();
}

// "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), ..."
std::optional<MediaLayout::Stream> streamOf(QByteArrayView line) {
    // An id and a language may stand between the stream number and the colon, and [^:]* skips
    // them: the line above gives the kind "Audio" and the codec "aac".
    static const QRegularExpression stream(
        QStringLiteral("^  Stream #\\d+:\\d+[^:]*: ([A-Za-z]+): ([^ ,]+)"));
    const QString text = QString::fromLatin1(line);
    const QRegularExpressionMatch match = stream.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return MediaLayout::Stream{match.captured(1).toLatin1(), match.captured(2).toLatin1(),
                               text.contains(QStringLiteral("(attached pic)"))};
}

// "Input #0, avi, ..." leaves "0, avi, ..." and gives 0. Without a number before a comma the
// answer is -1, which matches no file.
int fileNumber(QByteArrayView line, QByteArrayView heading) {
    const QByteArrayView rest = line.sliced(heading.size());
    const qsizetype comma = rest.indexOf(',');
    bool ok = false;
    const int number = comma > 0 ? rest.first(comma).toInt(&ok) : -1;
    return ok ? number : -1;
}

} // namespace

// Cover art does not count: a song with an attached picture has "Audio" but not "Video".
bool MediaLayout::File::has(QByteArrayView kind) const {
    return std::any_of(streams.cbegin(), streams.cend(), [kind](const Stream &stream) {
        return stream.kind == kind && !stream.isPicture;
    });
}

// A stream FFmpeg gave no account of still has -1 packets, and so counts as not read.
bool MediaLayout::File::wasRead() const {
    return std::any_of(streams.cbegin(), streams.cend(),
                       [](const Stream &stream) { return stream.packetsRead > 0; });
}

void MediaLayout::takeLine(QByteArrayView line) {
    if (line.startsWith("  Input stream #")) {
        takeDecodedFrames(line);
        return;
    }
    if (line.startsWith("Error while decoding stream #")) {
        takeDecodingError(line);
        return;
    }
    // These come while FFmpeg opens the file, before its listing.
    if (line.contains("Estimating duration from bitrate"))
        m_durationGuessed = true;
    if (line.contains(": could not seek to position ") || line.startsWith("Cannot use -sseof"))
        m_seekFailed = true;
    if (line.startsWith("Input #")) {
        const int number = fileNumber(line, "Input #");
        // Appending may move the list's elements, so the old pointer is dropped first and taken
        // anew from the list afterwards.
        m_current = nullptr;
        // Only the next number in turn is taken, which keeps a file's place in m_inputs equal to
        // FFmpeg's number for it. For a repeated number or a ninth input m_current stays null, and
        // the lines below are passed over.
        if (number == m_inputs.size() && number < maxInputs) {
            m_inputs.append(File{true, -1, m_seekFailed, {}});
            m_current = &m_inputs.last();
        }
        m_seekFailed = false;
    } else if (line.startsWith("Output #")) {
        m_current = fileNumber(line, "Output #") == 0 && !m_output.isListed ? &m_output : nullptr;
        if (m_current)
            m_current->isListed = true;
    } else if (!line.startsWith(' ') && !line.startsWith('[')) {
        // "Stream mapping:", progress and everything else end a listing.
        m_current = nullptr;
    } else if (m_current && line.startsWith("  Duration: ")) {
        // A duration worked out from the bit rate is too rough to compare with, so it is stored as
        // unknown.
        m_current->seconds = m_durationGuessed ? -1 : durationOf(line);
        m_durationGuessed = false;
    } else if (m_current && m_current->streams.size() < maxStreams) {
        if (const std::optional<Stream> stream = streamOf(line))
            m_current->streams.append(*stream);
    }
}

// The numbers come from the log and may name a file or stream beyond the limits kept here; the
// answer is then null, and the callers drop the line.
MediaLayout::Stream *MediaLayout::stream(int file, int index) {
    if (file < 0 || file >= m_inputs.size() || index < 0 ||
        index >= m_inputs.at(file).streams.size())
        return nullptr;
    return &m_inputs[file].streams[index];
}

// "  Input stream #1:0 (video): 7 packets read (32160 bytes); 4 frames decoded; "
void MediaLayout::takeDecodedFrames(QByteArrayView line) {
    static const QRegularExpression decoded(QStringLiteral(
        "^  Input stream #(\\d+):(\\d+) .*: (\\d+) packets read .* (\\d+) frames decoded"));
    const QRegularExpressionMatch match = decoded.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return;
    // The line above sets 7 packets and 4 frames on stream 0 of input 1. A line without a count of
    // decoded frames does not match and leaves both at -1.
    if (Stream *found = stream(match.captured(1).toInt(), match.captured(2).toInt())) {
        found->packetsRead = match.captured(3).toLongLong();
        found->framesDecoded = match.captured(4).toLongLong();
    }
}

// "Error while decoding stream #1:0: Invalid data found when processing input"
void MediaLayout::takeDecodingError(QByteArrayView line) {
    static const QRegularExpression failed(
        QStringLiteral("^Error while decoding stream #(\\d+):(\\d+)"));
    const QRegularExpressionMatch match = failed.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return;
    if (Stream *found = stream(match.captured(1).toInt(), match.captured(2).toInt()))
        found->failedToDecode = true;
}

const MediaLayout::File &MediaLayout::input(int index) const {
    // An input that was not listed gives this empty file, with isListed false, so callers need no
    // null test. The index has to be zero or more.
    static const File none;
    return index < m_inputs.size() ? m_inputs.at(index) : none;
}
