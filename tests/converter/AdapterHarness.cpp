#include "AdapterHarness.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace Qt::StringLiterals;

QString AdapterHarness::Run::lastLine() const {
    const QStringList lines = output.split(QRegularExpression(u"[\r\n]"_s), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    }
    return {};
}

QString AdapterHarness::adapterPath() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/avformat.dll"_s;
}

AdapterHarness::Run AdapterHarness::runAdapter(const QStringList &arguments,
                                               const QProcessEnvironment &environment,
                                               const QString &workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(adapterPath(), arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
    }
    run.exitCode = process.exitCode();
    run.crashed = run.crashed || process.exitStatus() != QProcess::NormalExit;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

bool AdapterHarness::makeClip(const QString &path, const QString &size, double seconds,
                              const QString &extra) {
    const QString duration = QString::number(seconds);
    QStringList arguments = {u"-nostdin"_s,
                             u"-hide_banner"_s,
                             u"-loglevel"_s,
                             u"error"_s,
                             u"-y"_s,
                             u"-f"_s,
                             u"lavfi"_s,
                             u"-i"_s,
                             u"testsrc2=size=%1:rate=25:duration=%2"_s.arg(size, duration),
                             u"-f"_s,
                             u"lavfi"_s,
                             u"-i"_s,
                             u"sine=frequency=440:sample_rate=44100:duration=%1"_s.arg(duration),
                             u"-ac"_s,
                             u"2"_s,
                             u"-c:v"_s,
                             u"mpeg4"_s,
                             u"-q:v"_s,
                             u"4"_s,
                             u"-c:a"_s,
                             u"pcm_s16le"_s,
                             u"-shortest"_s};
    if (!extra.isEmpty())
        arguments += extra.split(u' ');
    arguments << path;
    return QProcess::execute(u"ffmpeg"_s, arguments) == 0;
}

QJsonObject AdapterHarness::probe(const QString &path) {
    QProcess process;
    process.start(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-of"_s, u"json"_s, u"-show_format"_s,
                                 u"-show_streams"_s, path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject AdapterHarness::firstStream(const QJsonObject &probed, const QString &type) {
    const QJsonArray streams = probed.value(u"streams"_s).toArray();
    for (const QJsonValue &stream : streams) {
        if (stream.toObject().value(u"codec_type"_s).toString() == type)
            return stream.toObject();
    }
    return {};
}

QStringList AdapterHarness::hiddenFiles(const QString &folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(u"^\\."_s));
}
