#include "MissingEncoders.h"

#include "capabilities/FfmpegCapabilities.h"
#include "fit/EncoderChoice.h"
#include "process/FfmpegAsker.h"
#include "process/FfmpegLocator.h"

#include <QDeadlineTimer>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// FFmpeg's answer to a question, bounded in time and size as the
// converter bounds it.
QString askFfmpeg(const QStringList &arguments) {
    const FfmpegLocator::Result ffmpeg = FfmpegLocator::locate();
    if (ffmpeg.path.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ffmpeg.path, QStringList{u"-hide_banner"_s} + arguments);
    QByteArray answer;
    const QDeadlineTimer deadline(FfmpegAsker::timeLimitMs);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired() &&
           answer.size() < FfmpegAsker::sizeLimit) {
        process.waitForReadyRead(int(deadline.remainingTime()));
        answer += process.readAll();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    answer += process.readAll();
    return QString::fromLocal8Bit(answer.left(FfmpegAsker::sizeLimit));
}

QString missingFor(EncoderChoice::Kind kind, const QString &requested,
                   FfmpegCapabilities &capabilities) {
    if (requested.isEmpty() || requested == u"copy"_s)
        return {};
    const QStringList candidates = EncoderChoice::candidates(kind, requested);
    for (const QString &encoder : candidates) {
        if (capabilities.hasEncoder(encoder))
            return {};
    }
    return candidates.constFirst();
}

} // namespace

QString missingEncoder(const OutputProfile &profile, FfmpegCapabilities &capabilities) {
    for (const SettingAssignment &assignment : profile.assignments) {
        QString missing;
        if (assignment.setting == SettingId::VideoCodec)
            missing = missingFor(EncoderChoice::Kind::Video, assignment.value, capabilities);
        else if (assignment.setting == SettingId::AudioCodec)
            missing = missingFor(EncoderChoice::Kind::Audio, assignment.value, capabilities);
        if (!missing.isEmpty())
            return missing;
    }
    return {};
}

FfmpegCapabilities &installedEncoders() {
    static FfmpegCapabilities capabilities(askFfmpeg);
    // Every profile is asked about: one list answers most of them.
    capabilities.fetchEncoderList();
    return capabilities;
}
