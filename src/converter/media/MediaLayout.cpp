/*
 * Rebuilds the layout of FFmpeg's inputs and its first output from the lines it prints, taken one
 * at a time. takeLine sends decoding reports and errors to their own handlers and the rest to
 * takeListingLine, where m_current is the file whose listing is open and m_section the part of it
 * being read. Details go to the last stream found, so lines must come in the order FFmpeg printed
 * them. Decoding reports and errors find their stream by file and stream number instead.
 */
#include "MediaLayout.h"

#include "StreamLine.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// These bound what a long log can make the object keep; what goes beyond them is not stored.
constexpr qsizetype maxInputs = 8;
constexpr qsizetype maxStreams = 64;
constexpr qsizetype maxTags = 64;

// "  Duration: 00:01:02.50, start: 0.000000, bitrate: 836 kb/s" gives 62.5
// and 836; "N/A" gives -1.
double durationOf(QByteArrayView line) {
    // "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5 seconds.
    static const QRegularExpression time(
        QStringLiteral("^  Duration: (\\d+):(\\d\\d):(\\d\\d(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = time.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 +
           match.captured(3).toDouble();
}

qint64 bitRateOf(QByteArrayView line) {
    static const QRegularExpression rate(QStringLiteral("bitrate: (\\d+) kb/s"));
    const QRegularExpressionMatch match = rate.match(QString::fromLatin1(line));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// "      title           : Director's commentary" gives the key and value.
std::pair<QByteArray, QByteArray> entryOf(QByteArrayView line) {
    // The first colon divides, so "title : Part 1: Dawn" keeps "Part 1: Dawn" whole. A line
    // without a colon gives an empty key, and a value is cut at 256 bytes.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return {};
    const QByteArrayView value = line.sliced(colon + 1).trimmed();
    return {line.first(colon).trimmed().toByteArray().toLower(),
            value.first(std::min<qsizetype>(256, value.size())).toByteArray()};
}

// "      displaymatrix: rotation of -90.00 degrees"
std::optional<double> rotationOf(QByteArrayView line) {
    static const QRegularExpression rotation(
        QStringLiteral("displaymatrix: rotation of (-?[0-9.]+) degrees"));
    const QRegularExpressionMatch match = rotation.match(QString::fromLatin1(line));
    // No match is kept apart from a rotation of 0, so that other side data leaves the stream's
    // rotation alone.
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

// "Input #1, avi" with the heading "Input #" gives 1. Without a comma or a number before it the
// result is -1, which equals no file's number.
int fileNumber(QByteArrayView line, QByteArrayView heading) {
    const QByteArrayView rest = line.sliced(heading.size());
    const qsizetype comma = rest.indexOf(',');
    bool ok = false;
    const int number = comma > 0 ? rest.first(comma).toInt(&ok) : -1;
    return ok ? number : -1;
}

} // namespace

void MediaLayout::takeLine(QByteArrayView line) {
    // Reports and errors are dealt with before the listing code sees them, since an unindented
    // error line would close the listing that is open.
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
    // The message precedes the "Input #" line it concerns, so it is remembered until that line
    // comes.
    if (line.contains(": could not seek to position ") || line.startsWith("Cannot use -sseof"))
        m_seekFailed = true;
    takeListingLine(line);
}

// "Input #0, avi, from 'clip.avi':" begins a listing, "Output #0, ..." too;
// its lines are indented: the file's duration and streams by two blanks,
// each stream's metadata and side data below it by four and six.
void MediaLayout::takeListingLine(QByteArrayView line) {
    if (line.startsWith("Input #")) {
        const int number = fileNumber(line, "Input #");
        // Cleared first, so that the lines below an input that is not recorded are not added to
        // the file before it.
        m_current = nullptr;
        // Only the next number in sequence is recorded, which keeps the index in m_inputs equal to
        // FFmpeg's file number.
        if (number == m_inputs.size() && number < maxInputs) {
            m_inputs.append(File{});
            m_current = &m_inputs.last();
            m_current->isListed = true;
            m_current->missedItsPlace = m_seekFailed;
            const QByteArrayView rest = line.sliced(line.indexOf(',') + 1).trimmed();
            // "matroska,webm, from 'a.mkv':" gives "matroska,webm": the name may hold commas
            // itself, so the cut is at ", from". When that is missing the format stays empty.
            m_current->format =
                rest.first(std::max<qsizetype>(0, rest.indexOf(", from"))).toByteArray();
        }
        // Reset even when the input was not recorded, so the failure is not blamed on the next
        // one.
        m_seekFailed = false;
        m_section = Section::Plain;
    } else if (line.startsWith("Output #")) {
        // Only the first listing of output 0 is taken; a repeated one or another output leaves no
        // current file.
        m_current = fileNumber(line, "Output #") == 0 && !m_output.isListed ? &m_output : nullptr;
        if (m_current)
            m_current->isListed = true;
        m_section = Section::Plain;
    } else if (!line.startsWith(' ') && !line.startsWith('[')) {
        // "Stream mapping:", progress and everything else end a listing.
        m_current = nullptr;
    } else if (!m_current) {
        return;
    } else if (line.startsWith("  Duration: ")) {
        // A duration guessed from the bit rate is stored as unknown. The flag is then cleared,
        // since it applies to this file alone.
        m_current->seconds = m_durationGuessed ? -1 : durationOf(line);
        m_current->kbitPerSecond = bitRateOf(line);
        m_durationGuessed = false;
    } else if (line.startsWith("  Chapters:")) {
        // Staying in this section makes takeStreamDetail ignore the chapters' own metadata, whose
        // titles are not a stream's.
        m_section = Section::Chapters;
    } else if (line.startsWith("  Stream #")) {
        m_section = Section::Plain;
        if (m_current->streams.size() < maxStreams) {
            if (const std::optional<Stream> stream = StreamLine::parse(line))
                m_current->streams.append(*stream);
        }
    } else if (line.startsWith("    Chapter #") && m_section == Section::Chapters) {
        ++m_current->chapters;
    } else if (line.startsWith("  ") && !line.startsWith("   ")) {
        // The file's own metadata, before its duration and streams.
        m_section = line.startsWith("  Metadata:") && m_current->streams.isEmpty()
                        ? Section::FileMetadata
                        : Section::Plain;
    } else if (m_section == Section::FileMetadata) {
        takeFileTag(line);
    } else {
        takeStreamDetail(line);
    }
}

// The lines below a stream: "    Metadata:" and "    Side data:" open their
// sections, whose entries are indented by six blanks.
void MediaLayout::takeStreamDetail(QByteArrayView line) {
    // Before the first stream there is nothing to attach a detail to.
    if (m_section == Section::Chapters || m_current->streams.isEmpty())
        return;
    if (line.startsWith("    Metadata:")) {
        m_section = Section::StreamMetadata;
        return;
    }
    if (line.startsWith("    Side data:")) {
        m_section = Section::StreamSideData;
        return;
    }
    if (!line.startsWith("      "))
        return;
    Stream &stream = m_current->streams.last();
    if (m_section == Section::StreamSideData) {
        if (const std::optional<double> rotation = rotationOf(line))
            stream.rotation = *rotation;
    } else if (m_section == Section::StreamMetadata) {
        // entryOf puts keys in lower case, so "TITLE" is found as well.
        const auto [key, value] = entryOf(line);
        if (key == "title")
            stream.title = value;
        else if (key == "filename")
            stream.fileName = value;
    }
}

// "    title           : My film", indented by four blanks.
void MediaLayout::takeFileTag(QByteArrayView line) {
    static const QList<QByteArray> ffmpegOwn = {"encoder", "major_brand", "minor_version",
                                                "compatible_brands"};
    // Deeper indented lines start no new tag, as when a value runs over several lines.
    if (!line.startsWith("    ") || line.startsWith("     "))
        return;
    const QByteArray key = entryOf(line).first;
    // Each key is kept once, and only its presence counts; the value is dropped.
    if (!key.isEmpty() && !ffmpegOwn.contains(key) && !m_current->tags.contains(key) &&
        m_current->tags.size() < maxTags)
        m_current->tags << key;
}

// Gives nullptr for numbers outside the recorded files and streams, which the log may well name
// once the caps are reached. The pointer is for immediate use, as a later append can move the
// streams.
MediaLayout::Stream *MediaLayout::stream(int file, int index) {
    if (file < 0 || file >= m_inputs.size() || index < 0 ||
        index >= m_inputs.at(file).streams.size())
        return nullptr;
    return &m_inputs[file].streams[index];
}

// "  Input stream #1:0 (video): 7 packets read (32160 bytes); 4 frames decoded; "
void MediaLayout::takeDecodedFrames(QByteArrayView line) {
    // The line above sets 7 packets and 4 frames on stream 0 of input 1. A line without a count of
    // decoded frames does not match and leaves both values as they were.
    static const QRegularExpression decoded(QStringLiteral(
        "^  Input stream #(\\d+):(\\d+) .*: (\\d+) packets read .* (\\d+) frames decoded"));
    const QRegularExpressionMatch match = decoded.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return;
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
    // The mark is only ever set here, so one error is enough, whatever is decoded afterwards.
    if (Stream *found = stream(match.captured(1).toInt(), match.captured(2).toInt()))
        found->failedToDecode = true;
}

const MediaLayout::File &MediaLayout::input(int index) const {
    // An index past the end gives this empty file, with isListed false; being static, it outlives
    // the call. The index must not be negative.
    static const File none;
    return index < m_inputs.size() ? m_inputs.at(index) : none;
}
