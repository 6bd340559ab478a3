#include "OutputCheck.h"

#include "FfmpegAsker.h"
#include "FfmpegLog.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Stream = MediaLayout::Stream;
using File = MediaLayout::File;

constexpr int placeCount = 3;
constexpr const char *placeNames[placeCount] = {"at its start", "in its middle", "at its end"};

// Options after which FFmpeg keeps only part of the input.
const QStringList trimmingOptions = {
    QStringLiteral("-t"),       QStringLiteral("-to"),     QStringLiteral("-ss"),
    QStringLiteral("-sseof"),   QStringLiteral("-frames"), QStringLiteral("-vframes"),
    QStringLiteral("-aframes"), QStringLiteral("-fs"),     QStringLiteral("-shortest"),
};

bool isDecoded(const Stream &stream) {
    return (stream.kind == "Video" && !stream.isPicture) || stream.kind == "Audio";
}

QByteArray kindWord(const QByteArray &kind) {
    if (kind == "Video")
        return "video";
    if (kind == "Audio")
        return "sound";
    return kind.toLower();
}

QByteArray secondsText(double seconds) {
    return QByteArray::number(seconds, 'f', 1) + " s";
}

// What a codec is read back as: some containers store a codec under the
// name of a near one of the same bit stream (lossless JPEG under MJPEG's
// tag, H.263+ as H.263, any MPEG audio layer as MP3), PCM in their own
// byte order, and raw pictures reach a muxer under another name.
QByteArray family(const QByteArray &codec) {
    static const QHash<QByteArray, QByteArray> names = {
        {"wrapped_avframe", "rawvideo"},
        {"ljpeg", "mjpeg"},
        {"h263p", "h263"},
        {"mp1", "mp3"},
        {"mp2", "mp3"},
    };
    if (codec.startsWith("pcm_"))
        return QByteArrayLiteral("pcm");
    return names.value(codec, codec);
}

// The first stream FFmpeg set out to write that the file lacks.
std::optional<Stream> firstMissing(const File &written, const File &found) {
    QList<Stream> left = found.streams;
    for (const Stream &wanted : written.streams) {
        const auto match = std::find_if(left.begin(), left.end(), [&wanted](const Stream &s) {
            return s.kind == wanted.kind && family(s.codec) == family(wanted.codec);
        });
        if (match == left.end())
            return wanted;
        left.erase(match);
    }
    return std::nullopt;
}

// Every stream must give frames at the start. Further in, FFmpeg may find
// no key frame to begin at after the place it sought (a transport stream
// holds no index of them), so there a stream fails only when FFmpeg could
// not decode what it read, or when nothing at all was there to read.
bool failsAt(int place, const File &opened, const Stream &stream) {
    if (!isDecoded(stream) || stream.framesDecoded > 0)
        return false;
    return place == 0 || stream.failedToDecode || !opened.wasRead();
}

// The first place at which a stream decodes nothing, as "its video ... at
// its end"; empty when all decode.
QByteArray firstUndecoded(const MediaLayout &layout) {
    for (int place = 0; place < placeCount; ++place) {
        const File &opened = layout.input(place);
        if (opened.missedItsPlace)
            continue;
        for (const Stream &stream : opened.streams) {
            if (failsAt(place, opened, stream))
                return "its " + kindWord(stream.kind) + " does not decode " + placeNames[place];
        }
    }
    return {};
}

bool keepsEveryKind(const File &input, const File &found) {
    for (const char *kind : {"Video", "Audio"}) {
        if (input.has(kind) && !found.has(kind))
            return false;
    }
    return true;
}

} // namespace

bool OutputCheck::trims(const QStringList &options) {
    return std::any_of(options.cbegin(), options.cend(), [](const QString &option) {
        return trimmingOptions.contains(option.section(u':', 0, 0));
    });
}

QList<QByteArray> OutputCheck::arguments(const QByteArray &file, double seconds) {
    const QByteArray middle = QByteArray::number(std::max(0.0, seconds / 2), 'f', 3);
    const QList<QList<QByteArray>> seeks = {{}, {"-ss", middle}, {"-sseof", "-1"}};
    // Times as the file holds them, so that each opening stops after its
    // own few frames.
    QList<QByteArray> all = {"-hide_banner", "-nostdin", "-v", "verbose", "-copyts"};
    for (const QList<QByteArray> &seek : seeks)
        all << "-threads"
            << "1"
            << "-noaccurate_seek" << seek << "-i" << file;
    for (int place = 0; place < placeCount; ++place) {
        const QByteArray number = QByteArray::number(place);
        all << "-map" << number + ":V?"
            << "-map" << number + ":a?"
            << "-frames" << QByteArray::number(framesPerPlace) << "-f"
            << "null"
            << "-";
    }
    return all;
}

QByteArray OutputCheck::problem(const QByteArray &ffmpeg, const Names &names,
                                const Expectation &expected,
                                const std::function<void(int signal)> &onStop) {
    const FfmpegAsker::Answer answer =
        FfmpegAsker::askOnce(ffmpeg, arguments(names.file, expected.input.seconds), timeLimitMs,
                             onStop, names.folderDescriptor);
    const ChildProcess::Ending &ending = answer.ending;
    const QByteArray subject = "The converted file \"" + names.shown + '"';
    if (ending.stopSignal)
        return subject + " was not checked: the conversion was stopped";
    if (!ending.started)
        return subject + " could not be checked: FFmpeg did not start";
    if (ending.timedOut)
        return subject + " could not be checked: FFmpeg took longer than " +
               QByteArray::number(timeLimitMs / 1000) + " s to read it";
    if (ending.cutShort)
        return subject + " could not be checked: FFmpeg said too much about it";
    FfmpegLog log(names.file);
    log.feed(answer.text);
    log.finish();
    const File &found = log.layout().input();
    if (const std::optional<Stream> lost = firstMissing(expected.written, found))
        return subject + " lacks the " + lost->codec + ' ' + kindWord(lost->kind) +
               " that FFmpeg set out to write";
    if (found.isListed && std::none_of(found.streams.cbegin(), found.streams.cend(), isDecoded))
        return subject + " holds no picture and no sound";
    if (!found.isListed || ending.status != 0) {
        const QByteArray why = log.failureLine(names.shown);
        return subject + " does not play" + (why.isEmpty() ? QByteArray() : ": " + why);
    }
    if (const QByteArray undecoded = firstUndecoded(log.layout()); !undecoded.isEmpty())
        return subject + " does not play: " + undecoded;
    const double wanted = expected.input.seconds;
    const bool comparable = !expected.trims && wanted >= 0 && found.seconds >= 0 &&
                            keepsEveryKind(expected.input, found);
    if (comparable && std::abs(found.seconds - wanted) > std::max(1.0, wanted * 0.02))
        return subject + " lasts " + secondsText(found.seconds) + ", but \"" + names.input +
               "\" lasts " + secondsText(wanted);
    return {};
}
