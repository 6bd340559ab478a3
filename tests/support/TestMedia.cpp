/*
 * Generates test clips with ffmpeg and inspects media with ffprobe, both run through runProgram
 * under one time limit. A TestClipSpec is turned into an argument list for the first; the second's
 * JSON becomes the object that the stream lookups search.
 */
#include "TestMedia.h"

#include "ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {
constexpr int ToolTimeoutMs = 120000;

// FFmpeg applies options to the file named next, so the codec settings must follow both inputs and
// precede the path. A default spec gives the video source
// "testsrc=size=160x120:rate=25:duration=1".
QStringList clipArguments(const QString &path, const TestClipSpec &spec) {
    const QString duration = QString::number(spec.seconds);
    QStringList arguments = {
        u"-nostdin"_s,
        u"-hide_banner"_s,
        u"-loglevel"_s,
        u"error"_s,
        u"-y"_s,
        u"-f"_s,
        u"lavfi"_s,
        u"-i"_s,
        u"%1=size=%2:rate=%3:duration=%4"_s.arg(spec.pattern, spec.size)
            .arg(spec.frameRate)
            .arg(duration),
        u"-f"_s,
        u"lavfi"_s,
        u"-i"_s,
        u"sine=frequency=440:sample_rate=%1:duration=%2"_s.arg(spec.sampleRate).arg(duration),
        u"-ac"_s,
        QString::number(spec.channels),
        u"-c:v"_s,
        spec.videoCodec};
    if (!spec.videoQuality.isEmpty())
        arguments << u"-q:v"_s << spec.videoQuality;
    arguments << u"-c:a"_s << spec.audioCodec << u"-shortest"_s << spec.extraArguments << path;
    return arguments;
}
} // namespace

bool makeTestClip(const QString &path, const TestClipSpec &spec, QByteArray *errors) {
    const ProgramRun run = runProgram(u"ffmpeg"_s, clipArguments(path, spec),
                                      ProgramOptions().timeout(ToolTimeoutMs).merged());
    // merged() sent standard error into run.out, so the messages are there; on success `errors`
    // stays untouched.
    if (!run.succeeded() && errors)
        *errors = run.out;
    return run.succeeded();
}

QJsonObject probeMedia(const QString &path) {
    // The channels stay separate here, since a message mixed into the output would break the JSON.
    const ProgramRun run = runProgram(
        u"ffprobe"_s,
        {u"-v"_s, u"error"_s, u"-of"_s, u"json"_s, u"-show_format"_s, u"-show_streams"_s, path},
        ProgramOptions().timeout(ToolTimeoutMs));
    if (!run.succeeded())
        return {};
    return QJsonDocument::fromJson(run.out).object();
}

QJsonObject firstStream(const QJsonObject &probed, const QString &type) {
    const QList<QJsonObject> streams = streamsOf(probed, type);
    return streams.isEmpty() ? QJsonObject() : streams.constFirst();
}

// A failed probe's empty object has no "streams", which reads as an empty array and gives an empty
// list.
QList<QJsonObject> streamsOf(const QJsonObject &probed, const QString &type) {
    QList<QJsonObject> found;
    for (const QJsonValue &stream : probed.value(u"streams"_s).toArray()) {
        if (stream.toObject().value(u"codec_type"_s).toString() == type)
            found.append(stream.toObject());
    }
    return found;
}
