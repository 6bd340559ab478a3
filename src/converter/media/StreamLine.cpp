/*
 * Reads one line of FFmpeg's stream listing into a MediaStream, or gives nothing when the line
 * does not have that form. parse() matches the head of the line with a pattern, has parts() divide
 * the rest at its commas, and hands the parts after the codec to the picture or the sound reader,
 * by the stream's kind. Marks such as " (default)" have to come off the last part first, because
 * the readers go by how a part ends. A detail that no reader recognises is passed over.
 */
#include "StreamLine.h"

#include <QList>
#include <QRegularExpression>

namespace StreamLine {

namespace {

constexpr qsizetype maxText = 256;

// first() must not be asked for more bytes than there are, hence the smaller of the two lengths.
QByteArray cut(QByteArrayView text) {
    return text.first(std::min(text.size(), maxText)).toByteArray();
}

// The marks FFmpeg puts after a stream's details, each behind a blank:
// " (default)", " (forced)", " (attached pic)". A part's own parentheses
// follow it without one ("5.1(side)").
void takeDispositions(QByteArray &last, MediaStream &stream) {
    static const QRegularExpression marks(QStringLiteral("( \\([a-z ]+\\))+$"));
    // fromLatin1() makes one character of each byte, so the length of the match is also the number
    // of bytes to chop: "128 kb/s (default)" loses 10 and ends in " kb/s" again.
    const QRegularExpressionMatch match = marks.match(QString::fromLatin1(last));
    if (!match.hasMatch())
        return;
    const QString found = match.captured(0);
    stream.isDefault = found.contains(QLatin1String(" (default)"));
    stream.isForced = found.contains(QLatin1String(" (forced)"));
    stream.isPicture = found.contains(QLatin1String(" (attached pic)"));
    last.chop(match.capturedLength(0));
}

bool isField(QByteArrayView word) {
    return word == "progressive" || word.startsWith("top ") || word.startsWith("bottom ");
}

// The parts of a listing line that commas divide, commas inside
// parentheses or brackets not counted: "yuv420p(tv, bt709)" is one part.
QList<QByteArray> parts(QByteArrayView text) {
    QList<QByteArray> found;
    // Never below 0: a closing bracket without an opening one is passed over, and the commas after
    // it still divide.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            found << text.sliced(start, i - start).trimmed().toByteArray();
            start = i + 1;
        }
    }
    // Added even when nothing follows the last comma, so the list has at least one part; parse()
    // relies on that when it takes the last and the first.
    found << text.sliced(start).trimmed().toByteArray();
    return found;
}

// The colour tags after a pixel format: "(tv, bt2020nc/bt2020/smpte2084,
// progressive)", or one name for all three ("(tv, bt709)").
MediaColour colourOf(QByteArrayView pixelFormat) {
    MediaColour colour;
    const qsizetype open = pixelFormat.indexOf('(');
    if (open < 0 || !pixelFormat.endsWith(')'))
        return colour;
    for (const QByteArray &word : parts(pixelFormat.sliced(open + 1).chopped(1))) {
        if (word == "tv" || word == "pc") {
            colour.range = word;
        } else if (!isField(word) && colour.matrix.isEmpty()) {
            // Three names are matrix, primaries and transfer, in that order; with any other number
            // the first name serves for all three. Later words are ignored once the matrix is set.
            const QList<QByteArray> names = word.split('/');
            colour.matrix = cut(names.at(0));
            colour.primaries = cut(names.size() == 3 ? names.at(1) : names.at(0));
            colour.transfer = cut(names.size() == 3 ? names.at(2) : names.at(0));
        }
    }
    return colour;
}

// Size and frame rate are known by their shape at any place, the pixel format only by standing
// right after the codec (index 1). The shapes are tried first, so a size standing there is not
// taken for a format.
void takePictureDetail(const QByteArray &part, int index, MediaStream &stream) {
    static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)"));
    static const QRegularExpression aspect(QStringLiteral("\\[SAR (\\d+):(\\d+) "));
    static const QRegularExpression fps(QStringLiteral("^([0-9.]+)(k?) fps$"));
    const QString text = QString::fromLatin1(part);
    if (const QRegularExpressionMatch m = size.match(text); m.hasMatch()) {
        stream.width = m.captured(1).toInt();
        stream.height = m.captured(2).toInt();
        const QRegularExpressionMatch a = aspect.match(text);
        // Both numbers must be above 0: "SAR 0:1" leaves the aspect at its default, and there is
        // no division by zero.
        if (a.hasMatch() && a.captured(1).toInt() > 0 && a.captured(2).toInt() > 0)
            stream.sampleAspect = a.captured(1).toDouble() / a.captured(2).toDouble();
    } else if (const QRegularExpressionMatch f = fps.match(text); f.hasMatch()) {
        // "25 fps" gives 25 and "1k fps" gives 1000.
        stream.framesPerSecond = f.captured(1).toDouble() * (f.captured(2).isEmpty() ? 1 : 1000);
    } else if (index == 1) {
        const qsizetype open = part.indexOf('(');
        const QByteArray name = open < 0 ? part : part.first(open);
        if (!name.contains(' ')) {
            stream.pixelFormat = cut(name);
            stream.colour = colourOf(part);
        }
    }
}

// In "aac (LC), 48000 Hz, stereo, fltp" the rate is found by its unit, the layout only by its
// place at index 2.
void takeSoundDetail(const QByteArray &part, int index, MediaStream &stream) {
    if (part.endsWith(" Hz"))
        stream.sampleRate = part.chopped(3).toInt();
    else if (index == 2)
        stream.channelLayout = cut(part);
}

} // namespace

std::optional<MediaStream> parse(QByteArrayView line) {
    static const QRegularExpression head(QStringLiteral(
        "^  Stream #\\d+:\\d+(?:\\[[^]]*\\])?(?:\\(([^)]*)\\))?: ([A-Za-z]+): (.*)$"));
    const QRegularExpressionMatch match = head.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    MediaStream stream;
    const QByteArray language = match.captured(1).toLatin1();
    stream.language = language == "und" ? QByteArray() : cut(language);
    stream.kind = match.captured(2).toLatin1();
    QList<QByteArray> details = parts(match.captured(3).toLatin1());
    takeDispositions(details.last(), stream);
    stream.codec = cut(details.constFirst().split(' ').constFirst());
    for (int i = 1; i < details.size(); ++i) {
        const QByteArray &part = details.at(i);
        // Tried before the kind is looked at, so that a stream of any kind gets its bit rate.
        if (part.endsWith(" kb/s"))
            stream.kbitPerSecond = part.chopped(5).toLongLong();
        else if (stream.kind == "Video")
            takePictureDetail(part, i, stream);
        else if (stream.kind == "Audio")
            takeSoundDetail(part, i, stream);
    }
    return stream;
}

} // namespace StreamLine
