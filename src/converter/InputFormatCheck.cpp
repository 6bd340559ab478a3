/*
 * Decides, before the conversion starts, whether FFmpeg may read an input and with which options.
 * The protocols in the input's name are tested first, then streams are let through unprobed, and
 * only then is FFmpeg asked for the format. A format that can open other files is refused unless
 * the demuxer and the extension agree on a playlist kind, and then PlaylistReach has the last
 * word. Each early return hands back the options gathered so far.
 */
#include "InputFormatCheck.h"

#include "FfmpegAsker.h"
#include "FfmpegUrl.h"
#include "InputFormatProbe.h"
#include "PlaylistReach.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Protocols that read only what the name inside them names.
bool isLocal(const QByteArray &protocol) {
    // This is a list of what is allowed, so a protocol that is not named here, such as "http",
    // leads to a refusal.
    static const QList<QByteArray> local = {"file",   "cache",   "async", "crypto",
                                            "concat", "subfile", "pipe"};
    return local.contains(protocol);
}

// Formats whose demuxer opens other files or URLs that the input names.
bool pointsElsewhere(const QString &demuxer) {
    static const QStringList formats = {u"hls"_s, u"concat"_s,   u"dash"_s,       u"imf"_s,
                                        u"sdp"_s, u"avisynth"_s, u"vapoursynth"_s};
    return formats.contains(demuxer);
}

// One stream among the files is enough. stat() follows symbolic links, so a link to a FIFO counts
// as a FIFO; a file that cannot be examined is passed over.
bool isStream(const QByteArray &inputName) {
    for (const QByteArray &file : FfmpegUrl::localFiles(inputName)) {
        struct stat info {};
        if (::stat(file.constData(), &info) == 0 &&
            (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode)))
            return true;
    }
    return false;
}

QString fileNameOf(const QByteArray &given) {
    // Without a slash lastIndexOf() gives -1, so the slice starts at 0 and keeps the whole name;
    // "/tmp/a.avi" has its last slash at 4 and gives "a.avi".
    return QString::fromLocal8Bit(given.sliced(given.lastIndexOf('/') + 1));
}

// The kind of playlist the user gave on purpose, by its extension, when
// FFmpeg found that kind in it.
PlaylistText::Kind onPurpose(const QString &demuxer, const QString &fileName) {
    // Content and extension must agree: an ".m3u8" file that FFmpeg reads as concat gives None, as
    // does an HLS playlist under another extension.
    const QString name = fileName.toLower();
    if (demuxer == u"hls"_s && name.endsWith(u".m3u8"_s))
        return PlaylistText::Kind::Hls;
    if (demuxer == u"concat"_s && name.endsWith(u".ffconcat"_s))
        return PlaylistText::Kind::Concat;
    return PlaylistText::Kind::None;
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
        // "file" is already in the list, and a wrapper used twice is listed once: "cache" and
        // "file" give "file,cache".
        if (!protocols.contains(protocol))
            protocols << protocol;
    }
    const QByteArray whitelist = protocols.join(',');
    check.options << u"-protocol_whitelist"_s << QString::fromLatin1(whitelist);
    if (isStream(inputName))
        return check;
    // The probe gets the same whitelist as the conversion, so asking about the input opens no
    // protocol that the conversion itself may not use.
    const QString demuxer = InputFormatProbe::demuxer(
        asker.askUnkept(InputFormatProbe::arguments(whitelist, inputName)));
    check.demuxer = demuxer;
    // A name with a number pattern would read a numbered series of pictures.
    if (demuxer == u"image2"_s)
        check.options << u"-pattern_type"_s << u"none"_s;
    if (!pointsElsewhere(demuxer))
        return check;
    const QString fileName = fileNameOf(given);
    const PlaylistText::Kind kind = onPurpose(demuxer, fileName);
    const QByteArray path = FfmpegUrl::filePath(inputName);
    if (kind == PlaylistText::Kind::None || path.isEmpty()) {
        check.refusal =
            u"%1 is not a video: it is a playlist that points to other files"_s.arg(fileName);
        return check;
    }
    // An empty text here means that the playlist is accepted; the concat option below is added
    // either way.
    check.refusal = PlaylistReach::refusal(path, kind, fileName);
    // With "-safe 1" the concat demuxer itself rejects absolute paths and names with a protocol in
    // the list.
    if (kind == PlaylistText::Kind::Concat)
        check.options << u"-safe"_s << u"1"_s;
    return check;
}
