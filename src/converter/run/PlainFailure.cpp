/*
 * Turns two of FFmpeg's failure lines into a sentence that names the user's file. words() picks
 * the case by the text of the line, then the output container or the probed format decides the
 * wording, with lookOf() supplying the description of a format. A line it does not know gives an
 * empty text.
 */
#include "PlainFailure.h"

#include "fit/OutputContainer.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace PlainFailure {

namespace {

bool isPicture(const QString &format) {
    return format.endsWith(u"_pipe"_s) || format == u"image2"_s;
}

// The sound or picture the output holds and the input lacks.
QString missingStreams(const Input &input, const OutputContainer &container) {
    // A picture file gets its reason added, as in "a.png has no sound to convert: it is a PNG
    // picture".
    if (container.isAudioOnly()) {
        QString text = u"%1 has no sound to convert"_s.arg(input.fileName);
        if (isPicture(input.probedFormat))
            text += u": it is "_s + lookOf(input.probedFormat);
        return text;
    }
    if (container.isVideoOnly())
        return u"%1 has no picture to convert"_s.arg(input.fileName);
    return u"%1 has neither picture nor sound to convert"_s.arg(input.fileName);
}

// FFmpeg could not even list the input's streams.
QString unreadable(const Input &input) {
    // A guessed format is too weak to call the file damaged, so it is treated like an unknown one.
    const QString look = input.formatGuessed ? QString() : lookOf(input.probedFormat);
    if (look.isEmpty())
        return u"%1 is not a media file FFmpeg can read"_s.arg(input.fileName);
    return u"%1 is damaged: it looks like %2, but FFmpeg cannot read it"_s.arg(input.fileName,
                                                                               look);
}

} // namespace

QString lookOf(const QString &format) {
    static const QHash<QString, QString> looks = {
        {u"mov,mp4,m4a,3gp,3g2,mj2"_s, u"an MP4 or QuickTime file"_s},
        {u"avi"_s, u"an AVI file"_s},
        {u"matroska,webm"_s, u"a Matroska or WebM file"_s},
        {u"flv"_s, u"an FLV file"_s},
        {u"asf"_s, u"a Windows Media file"_s},
        {u"mpeg"_s, u"an MPEG file"_s},
        {u"mpegts"_s, u"an MPEG transport stream"_s},
        {u"ogg"_s, u"an Ogg file"_s},
        {u"rm"_s, u"a RealMedia file"_s},
        {u"mp3"_s, u"an MP3 file"_s},
        {u"wav"_s, u"a WAVE file"_s},
        {u"flac"_s, u"a FLAC file"_s},
        {u"aiff"_s, u"an AIFF file"_s},
        {u"aac"_s, u"an AAC file"_s},
        {u"dv"_s, u"a DV file"_s},
        {u"tty"_s, u"a text file"_s},
        {u"image2"_s, u"a picture"_s},
    };
    // The exact names come first; the suffix rule then covers picture formats outside the table:
    // "png_pipe" loses its five last characters and becomes "a PNG picture".
    if (const auto known = looks.constFind(format); known != looks.cend())
        return *known;
    if (format.endsWith(u"_pipe"_s))
        return u"a %1 picture"_s.arg(format.chopped(5).toUpper());
    return {};
}

QString words(const QString &ffmpegLine, const Input &input, const OutputContainer &container) {
    if (ffmpegLine.contains(u"does not contain any stream"_s))
        return missingStreams(input, container);
    // Once the streams were listed, the same line says nothing about the file being unreadable as
    // a whole, so it gets no plain words.
    if (ffmpegLine.endsWith(u"Invalid data found when processing input"_s) &&
        !input.layout.isListed)
        return unreadable(input);
    return {};
}

} // namespace PlainFailure
