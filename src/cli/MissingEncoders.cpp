#include "MissingEncoders.h"

#include "EncoderCatalogue.h"
#include "EncoderChoice.h"
#include "FfmpegLocator.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

QString encoderListing() {
    const FfmpegLocator::Result ffmpeg = FfmpegLocator::locate();
    if (ffmpeg.path.isEmpty())
        return {};
    QProcess process;
    process.start(ffmpeg.path, {u"-hide_banner"_s, u"-encoders"_s});
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString missingFor(EncoderChoice::Kind kind, const QString &requested,
                   EncoderCatalogue &catalogue) {
    if (requested.isEmpty() || requested == u"copy"_s)
        return {};
    const QStringList candidates = EncoderChoice::candidates(kind, requested);
    for (const QString &encoder : candidates) {
        if (catalogue.has(encoder))
            return {};
    }
    return candidates.constFirst();
}

} // namespace

QString missingEncoder(const OutputProfile &profile, EncoderCatalogue &catalogue) {
    for (const SettingAssignment &assignment : profile.assignments) {
        QString missing;
        if (assignment.setting == SettingId::VideoCodec)
            missing = missingFor(EncoderChoice::Kind::Video, assignment.value, catalogue);
        else if (assignment.setting == SettingId::AudioCodec)
            missing = missingFor(EncoderChoice::Kind::Audio, assignment.value, catalogue);
        if (!missing.isEmpty())
            return missing;
    }
    return {};
}

EncoderCatalogue &installedEncoders() {
    static EncoderCatalogue catalogue(encoderListing);
    return catalogue;
}
