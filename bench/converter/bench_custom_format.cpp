// "Custom Format" as a new user meets it: combinations drawn with a fixed
// seed from the advanced panel's lists, each converted by trellin-convert
// from a one-second 160x120 clip with stereo sound. Every outcome is one of:
//  - converted: exit 0, ffprobe finds the streams the file should hold
//    (sound unless the extension is a picture-only stream's, a picture
//    unless it is a sound file's), and FFmpeg decodes the whole file without
//    an error (a codec written under no name reads back as broken raw
//    pictures);
//  - explained: exit 1 with a message that names one of the choices and
//    suggests what to take instead;
//  - unhelpful: anything else (a message without the choice or without a
//    way out, a temporary file's name, a time-out, a success without the
//    streams).
//
//   bench_custom_format [--count N] [--seed S] [--verbose] [--keep DIR]
//
// --verbose prints each combination with its outcome and message.
#include "OptionLists.h"
#include "ProgramRun.h"
#include "TestMedia.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int runTimeLimitMs = 120000;

struct Combination {
    QString videoCodec;
    QString videoBitrate;
    QString frameRate;
    QString resolution;
    QString extension;
    QString audioCodec;
    QString audioBitrate;
    QString sampleRate;
    bool mono = false;
    bool sameQuality = false;
    bool deinterlace = false;

    QStringList options() const {
        QStringList list{
            u"--profile"_s,       u"Custom Format"_s, u"--video-codec"_s,   videoCodec,
            u"--video-bitrate"_s, videoBitrate,       u"--frame-rate"_s,    frameRate,
            u"--resolution"_s,    resolution,         u"--extension"_s,     extension,
            u"--audio-codec"_s,   audioCodec,         u"--audio-bitrate"_s, audioBitrate,
            u"--sample-rate"_s,   sampleRate,         u"--channels"_s,      mono ? u"1"_s : u"2"_s};
        if (sameQuality)
            list << u"--same-quality"_s;
        if (deinterlace)
            list << u"--deinterlace"_s;
        return list;
    }

    QStringList choices() const {
        return {videoCodec, audioCodec, extension, resolution, sampleRate, frameRate};
    }

    QString text() const {
        return u"%1 %2 %3 %4 fps %5 | %6 %7 %8 Hz %9"_s.arg(
                   videoCodec, videoBitrate, resolution, frameRate, extension, audioCodec,
                   audioBitrate, sampleRate, mono ? u"mono"_s : u"stereo"_s) +
               (sameQuality ? u" same-quality"_s : QString()) +
               (deinterlace ? u" deinterlace"_s : QString());
    }
};

QString pick(QRandomGenerator &random, const QStringList &list) {
    return list.at(int(random.bounded(quint32(list.size()))));
}

// The panel's lists in their order; check boxes and the channel buttons
// take either state.
Combination draw(QRandomGenerator &random) {
    Combination c;
    c.videoCodec = pick(random, OptionLists::videoCodecs());
    c.videoBitrate = pick(random, OptionLists::videoBitrates());
    c.frameRate = pick(random, OptionLists::frameRates());
    c.resolution = pick(random, OptionLists::resolutions());
    c.extension = pick(random, OptionLists::extensions());
    c.audioCodec = pick(random, OptionLists::audioCodecs());
    c.audioBitrate = pick(random, OptionLists::audioBitrates());
    c.sampleRate = pick(random, OptionLists::sampleRates());
    c.mono = random.bounded(2) == 0;
    c.sameQuality = random.bounded(2) == 0;
    c.deinterlace = random.bounded(2) == 0;
    return c;
}

// Extensions of files that hold sound only, by their convention.
bool isSoundFile(const QString &extension) {
    static const QStringList sound = {
        u".aif"_s, u".aifc"_s, u".aiff"_s, u".au"_s, u".snd"_s, u".mp2"_s, u".mp3"_s,  u".mpa"_s,
        u".ogg"_s, u".wav"_s,  u".wma"_s,  u".ra"_s, u".cda"_s, u".mid"_s, u".midi"_s, u".rmi"_s};
    return sound.contains(extension);
}

// Extensions of bare picture streams, which hold no sound.
bool isPictureStream(const QString &extension) {
    return extension == u".m1v"_s || extension == u".ivf"_s;
}

// Decoding to FFmpeg's null output re-times the pictures at the stream's
// frame rate; millisecond timestamps (FLV) then meet, which the null output
// reports but which is nothing wrong with the file.
bool decodesCleanly(const QString &path) {
    const ProgramRun run =
        runProgram(u"ffmpeg"_s,
                   {u"-nostdin"_s, u"-v"_s, u"error"_s, u"-i"_s, path, u"-f"_s, u"null"_s, u"-"_s},
                   ProgramOptions().timeout(runTimeLimitMs));
    const QList<QByteArray> lines = run.err.split('\n');
    return run.succeeded() && std::all_of(lines.cbegin(), lines.cend(), [](const QByteArray &line) {
               return line.trimmed().isEmpty() ||
                      line.contains("non monotonically increasing dts to muxer");
           });
}

enum class Outcome { Converted, Explained, Unhelpful };

struct Result {
    Outcome outcome = Outcome::Unhelpful;
    QString message;
};

// The reason trellin-convert gave: its last line, after "Conversion failed: ".
QString reasonOf(const QString &standardError) {
    const QStringList lines = standardError.split(u'\n', Qt::SkipEmptyParts);
    const QString last = lines.isEmpty() ? QString() : lines.constLast().trimmed();
    const qsizetype at = last.indexOf(u"Conversion failed: "_s);
    return at < 0 ? last : last.mid(at + 19);
}

bool isExplanation(const QString &reason, const Combination &c) {
    static const QRegularExpression temporaryName(u"/\\.tmc\\w{6}"_s);
    static const QRegularExpression suggestion(u"for example|[Cc]hoose|instead|[Tt]ry "_s);
    if (reason.contains(temporaryName) || !reason.contains(suggestion))
        return false;
    const QStringList choices = c.choices();
    return std::any_of(choices.cbegin(), choices.cend(), [&reason](const QString &choice) {
        return reason.contains(choice, Qt::CaseInsensitive) ||
               reason.contains(choice.mid(1), Qt::CaseInsensitive);
    });
}

bool holdsExpectedStreams(const QString &path, const Combination &c) {
    const QJsonObject probed = probeMedia(path);
    if (probed.isEmpty())
        return false;
    if (!isPictureStream(c.extension) && firstStream(probed, u"audio"_s).isEmpty())
        return false;
    if (!isSoundFile(c.extension) && firstStream(probed, u"video"_s).isEmpty())
        return false;
    return decodesCleanly(path);
}

Result convert(const Combination &c, const QString &clip, const QString &folder) {
    const QString program = QCoreApplication::applicationDirPath() + u"/trellin-convert"_s;
    const ProgramRun run = runProgram(program, c.options() + QStringList{u"-o"_s, folder, clip},
                                      ProgramOptions().timeout(runTimeLimitMs));
    Result result;
    if (run.timedOut) {
        result.message = u"(no end within %1 s)"_s.arg(runTimeLimitMs / 1000);
        return result;
    }
    if (run.exitCode == 0) {
        const QString output = QString::fromLocal8Bit(run.out).trimmed();
        result.outcome = holdsExpectedStreams(output, c) ? Outcome::Converted : Outcome::Unhelpful;
        if (result.outcome == Outcome::Unhelpful)
            result.message = u"(converted, but without the expected streams or not decodable)"_s;
        return result;
    }
    result.message = reasonOf(QString::fromLocal8Bit(run.err));
    result.outcome = isExplanation(result.message, c) ? Outcome::Explained : Outcome::Unhelpful;
    return result;
}

const char *nameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Converted:
        return "converted";
    case Outcome::Explained:
        return "explained";
    case Outcome::Unhelpful:
        break;
    }
    return "unhelpful";
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{u"count"_s, QString(), u"N"_s, u"100"_s},
                       {u"seed"_s, QString(), u"S"_s, u"1"_s},
                       {u"verbose"_s, QString()},
                       {u"keep"_s, QString(), u"DIR"_s}});
    parser.process(app);
    const int count = parser.value(u"count"_s).toInt();
    QRandomGenerator random(parser.value(u"seed"_s).toUInt());

    QTemporaryDir work;
    const QString base = parser.isSet(u"keep"_s) ? parser.value(u"keep"_s) : work.path();
    QDir().mkpath(base);
    const QString clip = base + u"/clip.avi"_s;
    if (!makeTestClip(clip, TestClipSpec())) {
        std::fprintf(stderr, "bench_custom_format: cannot make the test clip\n");
        return 1;
    }
    int tally[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Combination c = draw(random);
        const QString folder = base + u"/out%1"_s.arg(i);
        const Result result = convert(c, clip, folder);
        // A raw 7680x4800 picture is 55 MB a frame.
        if (!parser.isSet(u"keep"_s))
            QDir(folder).removeRecursively();
        ++tally[int(result.outcome)];
        if (parser.isSet(u"verbose"_s)) {
            std::printf("%3d %-9s %s\n    %s\n", i, nameOf(result.outcome), qPrintable(c.text()),
                        qPrintable(result.message));
            std::fflush(stdout);
        }
    }
    std::printf("custom_format_converted: %d of %d\n", tally[int(Outcome::Converted)], count);
    std::printf("custom_format_explained: %d of %d\n", tally[int(Outcome::Explained)], count);
    std::printf("custom_format_unhelpful: %d of %d\n", tally[int(Outcome::Unhelpful)], count);
    return 0;
}
