#include "InputFormatCheck.h"

#include "FfmpegUrl.h"
#include "InputFormatProbe.h"
#include "PlaylistReach.h"
#include "ReadableFormats.h"
#include "media/MediaLayout.h"
#include "process/FfmpegAsker.h"

#include <QRegularExpression>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Protocols that read only what the name inside them names.
bool isLocal(const QByteArray &protocol) {
    static const QList<QByteArray> local = {"file",   "cache",   "async", "crypto",
                                            "concat", "subfile", "pipe"};
    return local.contains(protocol);
}

bool isStream(const QByteArray &inputName) {
    for (const QByteArray &file : FfmpegUrl::localFiles(inputName)) {
        struct stat info {};
        if (::stat(file.constData(), &info) == 0 &&
            (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode)))
            return true;
    }
    return false;
}

// The kind of playlist the user gave on purpose, by its extension, when
// FFmpeg found that kind in it.
PlaylistText::Kind onPurpose(const QString &demuxer, const QString &fileName) {
    const QString name = fileName.toLower();
    if (demuxer == u"hls"_s && name.endsWith(u".m3u8"_s))
        return PlaylistText::Kind::Hls;
    if (demuxer == u"concat"_s && name.endsWith(u".ffconcat"_s))
        return PlaylistText::Kind::Concat;
    return PlaylistText::Kind::None;
}

// Names whose format is asked for alone before the input is listed: a
// playlist given on purpose, and a name a picture demuxer would read as a
// numbered series or a pattern.
bool asksFormatFirst(const QString &fileName) {
    static const QRegularExpression pattern(u"[%*?\\[\\]{}]"_s);
    const QString name = fileName.toLower();
    return name.endsWith(u".m3u8"_s) || name.endsWith(u".ffconcat"_s) ||
           pattern.match(fileName).hasMatch();
}

MediaFile listingOf(const QString &log) {
    MediaLayout layout;
    for (const QString &line : log.split(QRegularExpression(u"[\r\n]"_s), Qt::SkipEmptyParts))
        layout.takeLine(line.toUtf8());
    return layout.input();
}

QString playlistRefusal(const QString &fileName) {
    return u"%1 is not a video: it is a playlist that points to other files"_s.arg(fileName);
}

struct Listed {
    MediaFile file;
    QByteArray refusedFormat; // the format FFmpeg found and did not read the input as
};

// The input as FFmpeg lists it, read only as one of `formats`. FFmpeg
// refuses a format that is not among them as soon as it has found it; one
// that a later FFmpeg brought is taken when it reads a file and nothing
// else, and the input is listed again.
Listed list(const InputFormatCheck &check, QByteArray formats, const QByteArray &inputName,
            const FfmpegAsker &asker) {
    Listed listed;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QList<QByteArray> arguments = {"-nostdin", "-format_whitelist", formats};
        for (const QString &option : check.options)
            arguments << option.toUtf8();
        const QString log = asker.askUnkept(arguments << "-i" << inputName);
        listed.refusedFormat = InputFormatProbe::demuxer(log).toUtf8();
        if (listed.refusedFormat.isEmpty()) {
            listed.file = listingOf(log);
            return listed;
        }
        if (ReadableFormats::pointsElsewhere(listed.refusedFormat) ||
            ReadableFormats::readsNoFile(listed.refusedFormat))
            return listed;
        formats += ',' + listed.refusedFormat;
    }
    return listed;
}

} // namespace

InputFormatCheck InputFormatCheck::of(const QByteArray &given, const QByteArray &inputName,
                                      const FfmpegAsker &asker) {
    InputFormatCheck check;
    QList<QByteArray> protocols = {"file"};
    for (const QByteArray &protocol : FfmpegUrl::protocols(inputName)) {
        if (!isLocal(protocol)) {
            check.refusal = u"%1 is not a file on this computer; only local files are "
                            u"converted"_s.arg(QString::fromLocal8Bit(given));
            return check;
        }
        if (!protocols.contains(protocol))
            protocols << protocol;
    }
    const QByteArray whitelist = protocols.join(',');
    check.options << u"-protocol_whitelist"_s << QString::fromLatin1(whitelist);
    if (isStream(inputName))
        return check;
    const QString fileName = FfmpegUrl::fileName(given);
    QByteArray formats = ReadableFormats::whitelist();
    if (asksFormatFirst(fileName)) {
        const QString demuxer = InputFormatProbe::ask(asker, whitelist, inputName);
        // A name with a number pattern would read a numbered series of pictures.
        if (demuxer == u"image2"_s)
            check.options << u"-pattern_type"_s << u"none"_s;
        if (ReadableFormats::pointsElsewhere(demuxer.toUtf8())) {
            const PlaylistText::Kind kind = onPurpose(demuxer, fileName);
            const QByteArray path = FfmpegUrl::filePath(inputName);
            if (kind == PlaylistText::Kind::None || path.isEmpty()) {
                check.refusal = playlistRefusal(fileName);
                return check;
            }
            check.refusal = PlaylistReach::refusal(path, kind, fileName);
            if (!check.refusal.isEmpty())
                return check;
            if (kind == PlaylistText::Kind::Concat)
                check.options << u"-safe"_s << u"1"_s;
            formats += ',' + demuxer.toUtf8();
        }
    }
    const Listed listed = list(check, formats, inputName, asker);
    if (ReadableFormats::pointsElsewhere(listed.refusedFormat))
        check.refusal = playlistRefusal(fileName);
    check.listing = listed.file;
    check.demuxer = QString::fromUtf8(listed.file.format);
    // A file FFmpeg found a format in but could not read: what it looks
    // like tells the user more than FFmpeg's error.
    if (!listed.file.isListed && listed.refusedFormat.isEmpty())
        check.demuxer = InputFormatProbe::ask(asker, whitelist, inputName);
    return check;
}
