#include "MissingEncoders.h"

#include "FfmpegAnswerFolder.h"
#include "capabilities/FfmpegCapabilities.h"
#include "fit/EncoderNames.h"
#include "process/FfmpegAsker.h"
#include "process/FfmpegLocator.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QByteArray &ffmpegPath() {
    static const QByteArray ffmpeg = QFile::encodeName(FfmpegLocator::locate().path);
    return ffmpeg;
}

// FFmpeg's answer to a question, asked as the converter asks it: bounded in
// time and size, and kept in the answer folder that the converters this
// program starts share.
QString askFfmpeg(const QStringList &arguments) {
    if (ffmpegPath().isEmpty())
        return {};
    static const FfmpegAsker asker(
        ffmpegPath(), {}, FfmpegAnswerStore(QFile::encodeName(ffmpegAnswerFolder()), ffmpegPath()));
    return asker(arguments);
}

QString missingFor(EncoderNames::Kind kind, const QString &requested,
                   FfmpegCapabilities &capabilities) {
    if (requested.isEmpty() || requested == u"copy"_s)
        return {};
    const QStringList candidates = EncoderNames::candidates(kind, requested);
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
            missing = missingFor(EncoderNames::Kind::Video, assignment.value, capabilities);
        else if (assignment.setting == SettingId::AudioCodec)
            missing = missingFor(EncoderNames::Kind::Audio, assignment.value, capabilities);
        if (!missing.isEmpty())
            return missing;
    }
    return {};
}

FfmpegCapabilities &installedEncoders() {
    // Built on the first call and kept until the program ends, so later calls share the answers
    // already fetched.
    static FfmpegCapabilities capabilities(askFfmpeg);
    // Every profile is asked about: one list answers most of them.
    capabilities.fetchEncoderList();
    return capabilities;
}
