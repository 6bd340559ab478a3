#include "InputFormatCheck.h"

#include "CompanionFiles.h"
#include "FfmpegUrl.h"
#include "PlaylistReach.h"
#include "ReadableFormats.h"
#include "media/LibavInput.h"
#include "media/MediaReading.h"
#include "process/BlockedStopSignals.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>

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

// A name that FFmpeg's picture reader would take as a numbered series or a
// pattern, in any of its folders as well as in the file's own name.
bool isPattern(const QByteArray &inputName) {
    return std::any_of(inputName.cbegin(), inputName.cend(),
                       [](char c) { return QByteArrayView("%*?[]{}").contains(c); });
}

QString playlistRefusal(const QString &fileName) {
    return u"%1 is not a video: it is a playlist that points to other files"_s.arg(fileName);
}

bool stopped() {
    return BlockedStopSignals::stopSignal() != 0;
}

// The input as FFmpeg's libraries read it as `format`, with the demuxer
// options the conversion gives it; not isListed when it cannot be read.
MediaFile read(const QByteArray &inputName, const QByteArray &protocols,
               const AVInputFormat *format, const QStringList &options) {
    LibavInput::Limits limits;
    limits.protocols = protocols;
    limits.format = format;
    limits.stopped = stopped;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) != u"-protocol_whitelist"_s)
            limits.options.append({options.at(i).mid(1).toUtf8(), options.at(i + 1).toUtf8()});
    }
    LibavInput input(inputName, std::move(limits));
    if (!input.findStreamInfo())
        return {};
    return MediaReading::of(input);
}

} // namespace

InputFormatCheck InputFormatCheck::of(const QByteArray &given, const QByteArray &inputName,
                                      bool nameless) {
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
    const LibavInput::Probe probe =
        LibavInput::probe(inputName, whitelist, nameless ? given : QByteArray());
    const AVInputFormat *format = probe.format;
    check.formatGuessed = probe.isGuess;
    check.demuxer = format ? QString::fromUtf8(format->name) : QString();
    const QByteArray demuxer = check.demuxer.toUtf8();
    // A name with a number pattern would read a numbered series of pictures.
    if (demuxer == "image2" && isPattern(inputName))
        check.options << u"-pattern_type"_s << u"none"_s;
    if (ReadableFormats::pointsElsewhere(demuxer)) {
        const PlaylistText::Kind kind = onPurpose(check.demuxer, fileName);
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
    }
    if (CompanionFiles::opensCompanions(demuxer)) {
        check.refusal = CompanionFiles::refusal(demuxer, FfmpegUrl::filePath(inputName), fileName);
        if (!check.refusal.isEmpty())
            return check;
    }
    if (format && !ReadableFormats::readsNoFile(demuxer))
        check.listing = read(inputName, whitelist, format, check.options);
    // FFmpeg could find the format only by the content then, and might
    // find another: it reads the input as the format found here.
    if (nameless && format)
        check.options << u"-f"_s << check.demuxer.section(u',', 0, 0);
    return check;
}
