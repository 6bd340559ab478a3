#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What a generated test clip holds: a test pattern and a tone made with
// FFmpeg's lavfi sources.
struct TestClipSpec {
    QString pattern = QStringLiteral("testsrc"); // or "testsrc2"
    QString size = QStringLiteral("160x120");
    int frameRate = 25;
    double seconds = 1;
    int sampleRate = 44100;
    int channels = 2;
    QString videoCodec = QStringLiteral("mpeg4");
    QString videoQuality; // -q:v value, empty for FFmpeg's default
    QString audioCodec = QStringLiteral("pcm_s16le");
    QStringList extraArguments; // placed just before the output path
};

// Writes the clip to `path` with the ffmpeg on PATH. On failure returns false
// and puts FFmpeg's messages into `errors` when given.
bool makeTestClip(const QString &path, const TestClipSpec &spec, QByteArray *errors = nullptr);

// ffprobe's JSON description (format and streams) of a media file, or an
// empty object when ffprobe cannot read it.
QJsonObject probeMedia(const QString &path);

// The first stream of the given codec_type ("video", "audio") in a probe.
QJsonObject firstStream(const QJsonObject &probed, const QString &type);
// Every stream of that codec_type, in the file's order.
QList<QJsonObject> streamsOf(const QJsonObject &probed, const QString &type);
