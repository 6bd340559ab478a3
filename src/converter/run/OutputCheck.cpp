#include "OutputCheck.h"

#include "FfmpegLog.h"
#include "process/ChildProcess.h"
#include "process/FfmpegAsker.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Stream = MediaStream;
using File = MediaFile;

constexpr int placeCount = OutputCheck::placeCount;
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
QByteArray firstUndecoded(const QList<File> &places) {
    for (int place = 0; place < placeCount; ++place) {
        const File &opened = places.at(place);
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

// The file as a reader found it: its input 0 is the standard input it
// waited at.
constexpr int checkedInput = 1;

// Each picture and sound stream written goes to an output of its own, as
// the maps of one: FFmpeg ends an output when one of its streams has its
// frames, and the others may not have been read by then. "V" leaves out
// cover pictures. Without the list of streams written, every picture and
// sound stream goes to one output. `file` is FFmpeg's number of the input.
QList<QList<QByteArray>> outputMaps(const File &written, int input) {
    const QByteArray file = QByteArray::number(input);
    QList<QList<QByteArray>> outputs;
    int pictures = 0;
    int sounds = 0;
    for (const Stream &stream : written.streams) {
        if (!isDecoded(stream))
            continue;
        const bool picture = stream.kind == "Video";
        outputs.append({file + (picture ? ":V:" : ":a:") +
                        QByteArray::number(picture ? pictures++ : sounds++)});
    }
    if (outputs.isEmpty())
        outputs.append({file + ":V?", file + ":a?"});
    return outputs;
}

// Which places each reader opens. Pictures take their time to decode, so
// each place has a reader of its own and the three read at once; sound
// decodes in no time, and one reader opens all three places, which costs
// two FFmpeg starts less.
QList<QList<int>> placesOfReaders(const File &written) {
    if (written.has("Video") || !written.has("Audio"))
        return {{0}, {1}, {2}};
    return {{0, 1, 2}};
}

} // namespace

struct OutputCheck::Reader {
    std::unique_ptr<ChildProcess> process;
    QByteArray text;
    ChildProcess::Ending ending;
    FfmpegLog log;
    QList<int> places;

    Reader(const QByteArray &file, QList<int> opens) : log(file), places(std::move(opens)) {}
    // The file as it was opened at the reader's k-th place.
    const File &opened(int k = 0) const { return log.layout().input(checkedInput + k); }
    bool listedAtEveryPlace() const {
        for (int k = 0; k < places.size(); ++k) {
            if (!opened(k).isListed)
                return false;
        }
        return true;
    }
};

OutputCheck::OutputCheck(const QByteArray &ffmpeg, const Names &names,
                         std::function<void(int signal)> onStop)
    : m_ffmpeg(ffmpeg), m_names(names), m_onStop(std::move(onStop)) {}

OutputCheck::~OutputCheck() = default;

bool OutputCheck::trims(const QStringList &options) {
    return std::any_of(options.cbegin(), options.cend(), [](const QString &option) {
        return trimmingOptions.contains(option.section(u':', 0, 0));
    });
}

QByteArrayView OutputCheck::releaseText() {
    return ";FFMETADATA1\n";
}

QList<QByteArray> OutputCheck::arguments(const QByteArray &file, const QList<int> &places,
                                         double inputSeconds, const MediaFile &written) {
    const QByteArray middle = QByteArray::number(std::max(0.0, inputSeconds / 2), 'f', 3);
    const QList<QList<QByteArray>> seeks = {{}, {"-ss", middle}, {"-sseof", "-1"}};
    // Times as the file holds them, so that each reading stops after its
    // own few frames.
    QList<QByteArray> all = {
        "-hide_banner", "-nostdin", "-v",         "verbose", "-copyts", "-protocol_whitelist",
        "pipe",         "-f",       "ffmetadata", "-i",      "pipe:0"};
    for (const int place : places)
        all << "-threads"
            << "1"
            << "-noaccurate_seek" << seeks.at(place) << "-i" << file;
    const QByteArray frames = QByteArray::number(framesPerPlace);
    for (int k = 0; k < places.size(); ++k) {
        for (const QList<QByteArray> &maps : outputMaps(written, checkedInput + k)) {
            for (const QByteArray &map : maps)
                all << "-map" << map;
            all << "-frames" << frames << "-f"
                << "null"
                << "-";
        }
    }
    return all;
}

void OutputCheck::prepare(const MediaFile &input, const MediaFile &written) {
    if (isPrepared())
        return;
    for (const QList<int> &places : placesOfReaders(written)) {
        auto reader = std::make_unique<Reader>(m_names.file, places);
        ChildProcess::Run how;
        how.capture = ChildProcess::Capture::Both;
        how.onOutput = ChildProcess::collectInto(reader->text, FfmpegAsker::sizeLimit);
        how.onStop = m_onStop;
        how.stopGraceMs = 0;
        how.timeLimitMs = timeLimitMs;
        how.passedDescriptor = m_names.folderDescriptor;
        how.heldInput = true;
        reader->process = std::make_unique<ChildProcess>(
            m_ffmpeg, arguments(m_names.file, places, input.seconds, written), std::move(how));
        m_readers.push_back(std::move(reader));
    }
}

QByteArray OutputCheck::problem(const Expectation &expected) {
    prepare(expected.input, expected.written);
    for (const auto &reader : m_readers)
        reader->process->release(releaseText());
    for (const auto &reader : m_readers) {
        reader->ending = reader->process->wait();
        if (reader->ending.stopSignal)
            break;
        reader->log.feed(reader->text);
        reader->log.finish();
    }
    if (const QByteArray reason = unread(); !reason.isEmpty())
        return reason;
    return judge(expected);
}

QByteArray OutputCheck::unread() const {
    const QByteArray subject = "The converted file \"" + m_names.shown + '"';
    for (const auto &reader : m_readers) {
        const ChildProcess::Ending &ending = reader->ending;
        if (ending.stopSignal)
            return subject + " was not checked: the conversion was stopped";
        if (!ending.started)
            return subject + " could not be checked: FFmpeg did not start";
        if (ending.timedOut)
            return subject + " could not be checked: FFmpeg took longer than " +
                   QByteArray::number(timeLimitMs / 1000) + " s to read it";
        if (ending.cutShort)
            return subject + " could not be checked: FFmpeg said too much about it";
    }
    return {};
}

QByteArray OutputCheck::judge(const Expectation &expected) const {
    const QByteArray subject = "The converted file \"" + m_names.shown + '"';
    const File &found = m_readers.front()->opened();
    if (const std::optional<Stream> lost = firstMissing(expected.written, found))
        return subject + " lacks the " + lost->codec + ' ' + kindWord(lost->kind) +
               " that FFmpeg set out to write";
    if (found.isListed && std::none_of(found.streams.cbegin(), found.streams.cend(), isDecoded))
        return subject + " holds no picture and no sound";
    for (const auto &reader : m_readers) {
        if (!reader->listedAtEveryPlace() || reader->ending.status != 0) {
            const QByteArray why = reader->log.failureLine(m_names.shown);
            return subject + " does not play" + (why.isEmpty() ? QByteArray() : ": " + why);
        }
    }
    QList<File> places;
    for (const auto &reader : m_readers) {
        for (int k = 0; k < reader->places.size(); ++k)
            places << reader->opened(k);
    }
    if (const QByteArray undecoded = firstUndecoded(places); !undecoded.isEmpty())
        return subject + " does not play: " + undecoded;
    const double wanted = expected.input.seconds;
    const bool comparable = !expected.trims && wanted >= 0 && found.seconds >= 0 &&
                            keepsEveryKind(expected.input, found);
    if (comparable && std::abs(found.seconds - wanted) > std::max(1.0, wanted * 0.02))
        return subject + " lasts " + secondsText(found.seconds) + ", but \"" + m_names.input +
               "\" lasts " + secondsText(wanted);
    return {};
}
