#include "OutputCheck.h"

#include "media/PlaceDecoder.h"
#include "process/BlockedStopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace {

using Stream = MediaStream;
using File = MediaFile;
using Place = PlaceDecoder::Place;

constexpr int placeCount = OutputCheck::placeCount;
constexpr const char *placeNames[placeCount] = {"at its start", "in its middle", "at its end"};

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

// The first stream the conversion set out to write whose kind the file
// lacks, one found stream for each written.
std::optional<Stream> firstMissing(const File &written, const File &found) {
    QList<Stream> left = found.streams;
    left.removeIf([](const Stream &stream) { return !isDecoded(stream); });
    for (const Stream &wanted : written.streams) {
        const auto match = std::find_if(
            left.begin(), left.end(), [&wanted](const Stream &s) { return s.kind == wanted.kind; });
        if (match == left.end())
            return wanted;
        left.erase(match);
    }
    return std::nullopt;
}

bool keepsEveryKind(const File &input, const File &found) {
    for (const char *kind : {"Video", "Audio"}) {
        if (input.has(kind) && !found.has(kind))
            return false;
    }
    return true;
}

// Where each place is, in seconds from the file's start; none where the
// time is unknown. The middle is the input's, the end the file's own.
std::optional<double> placeTime(int place, double inputSeconds, double fileSeconds) {
    const double middle = inputSeconds >= 0 ? inputSeconds : fileSeconds;
    if (place == 1 && middle >= 0)
        return middle / 2;
    if (place == 2 && fileSeconds >= 0)
        return std::max(0.0, fileSeconds - 1);
    return std::nullopt;
}

// Every stream must give a frame at the start. Further in, a seek may land
// where no key frame follows in reach (a transport stream holds no index
// of them), so there a stream fails only when its decoder refused what it
// was given, or when nothing at all was there to read.
bool failsAt(int place, const Place &opened, const PlaceDecoder &file, int stream) {
    const PlaceDecoder::Outcome &outcome = opened.streams.at(stream);
    if (!isDecoded(file.file().streams.at(stream)) || file.lacksDecoder(stream) ||
        outcome.gaveFrame)
        return false;
    return place == 0 || outcome.failed || !opened.readAny();
}

// The first stream that decodes nothing at the place, as "its video does
// not decode at its end"; empty when all decode, or when the file cannot
// be sought there.
QByteArray firstUndecoded(int place, const Place &opened, const PlaceDecoder &file) {
    if (!opened.reached)
        return {};
    for (int stream = 0; stream < opened.streams.size(); ++stream) {
        if (failsAt(place, opened, file, stream))
            return "its " + kindWord(file.file().streams.at(stream).kind) + " does not decode " +
                   placeNames[place];
    }
    return {};
}

} // namespace

OutputCheck::OutputCheck(const Names &names, std::function<void(int signal)> onStop)
    : m_names(names), m_onStop(std::move(onStop)) {}

QByteArray OutputCheck::subject() const {
    return "The converted file \"" + m_names.shown + '"';
}

QByteArray OutputCheck::problem(const Expectation &expected) const {
    // A file replaced by a FIFO or a device would hold its reader for good.
    struct stat info {};
    if (::stat(m_names.file.constData(), &info) != 0)
        return subject() + " could not be checked: " + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return subject() + " could not be checked: it is no longer a regular file";
    LibavInput::Limits limits;
    limits.timeLimitMs = timeLimitMs;
    limits.stopped = [] { return BlockedStopSignals::stopSignal() != 0; };
    PlaceDecoder file(m_names.file, std::move(limits));
    const bool opened = file.open();
    if (const QByteArray reason = unread(file); !reason.isEmpty())
        return reason;
    if (!opened)
        return subject() + " does not play: " + file.errorText();
    return judge(file, expected);
}

// Why the reading ended before it was done; empty when it was not cut
// short.
QByteArray OutputCheck::unread(const PlaceDecoder &file) const {
    if (!file.wasInterrupted())
        return {};
    if (const int signal = BlockedStopSignals::stopSignal()) {
        if (m_onStop)
            m_onStop(signal);
        return subject() + " was not checked: the conversion was stopped";
    }
    return subject() + " could not be checked: FFmpeg took longer than " +
           QByteArray::number(timeLimitMs / 1000) + " s to read it";
}

QByteArray OutputCheck::judge(PlaceDecoder &file, const Expectation &expected) const {
    const File &found = file.file();
    if (const std::optional<Stream> lost = firstMissing(expected.written, found))
        return subject() + " lacks the " +
               (lost->codec.isEmpty() ? QByteArray() : lost->codec + ' ') + kindWord(lost->kind) +
               " that FFmpeg set out to write";
    if (std::none_of(found.streams.cbegin(), found.streams.cend(), isDecoded))
        return subject() + " holds no picture and no sound";
    // Where the reading at the end finds the media to end, when that comes
    // sooner: a file cut short keeps the duration its header gives.
    double seconds = found.seconds;
    for (int place = 0; place < placeCount; ++place) {
        const std::optional<double> time = placeTime(place, expected.input.seconds, found.seconds);
        if (place > 0 && !time)
            continue;
        const Place opened = place == 0   ? file.decodeFromStart()
                             : place == 1 ? file.decodeAt(*time)
                                          : file.decodeToEnd(*time);
        if (const QByteArray reason = unread(file); !reason.isEmpty())
            return reason;
        if (const QByteArray undecoded = firstUndecoded(place, opened, file); !undecoded.isEmpty())
            return subject() + " does not play: " + undecoded;
        if (opened.endSeconds >= 0 && opened.endSeconds < seconds)
            seconds = opened.endSeconds;
    }
    const double wanted = expected.input.seconds;
    const bool comparable =
        !expected.trims && wanted >= 0 && seconds >= 0 && keepsEveryKind(expected.input, found);
    if (comparable && std::abs(seconds - wanted) > std::max(1.0, wanted * 0.02))
        return subject() + " lasts " + secondsText(seconds) + ", but \"" + m_names.input +
               "\" lasts " + secondsText(wanted);
    return {};
}
