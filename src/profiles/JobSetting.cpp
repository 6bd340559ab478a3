/*
 * Maps each JobSetting value to its name and to the matching setter of the job, so that callers
 * can handle settings as data. The two switches share no state but must cover the same values: a
 * new setting needs a case in both, and a yes/no one also belongs in isFlagSetting(). Neither
 * switch has a default, which lets a compiler warn about a value that was left out.
 */
#include "JobSetting.h"

#include "AVC.h"

// writeJobSetting() does not ask this function. The values compared here must match the cases
// there that pass a fixed true, or a caller would take a flag for a text setting.
bool isFlagSetting(JobSetting setting) {
    return setting == JobSetting::DeInterlace || setting == JobSetting::SameQuality;
}

QString jobSettingName(JobSetting setting) {
    switch (setting) {
    case JobSetting::RateControlBuffer:
        return QStringLiteral("RateControlBuffer");
    case JobSetting::VideoBitrateTolerance:
        return QStringLiteral("VideoBitrateTolerance");
    case JobSetting::TargetFormat:
        return QStringLiteral("TargetFormat");
    case JobSetting::GroupOfPictureSize:
        return QStringLiteral("GroupOfPictureSize");
    case JobSetting::VideoQuantiserScale:
        return QStringLiteral("VideoQuantiserScale");
    case JobSetting::MaxVideoBitrate:
        return QStringLiteral("MaxVideoBitrate");
    case JobSetting::DeInterlace:
        return QStringLiteral("DeInterlace");
    case JobSetting::SameQuality:
        return QStringLiteral("SameQuality");
    case JobSetting::VideoSize:
        return QStringLiteral("VideoSize");
    case JobSetting::VideoBitrate:
        return QStringLiteral("VideoBitrate");
    case JobSetting::VideoFrameRate:
        return QStringLiteral("VideoFrameRate");
    case JobSetting::VideoCodec:
        return QStringLiteral("VideoCodec");
    case JobSetting::VideoFourCCTag:
        return QStringLiteral("VideoFourCCTag");
    case JobSetting::VideoAspectRatio:
        return QStringLiteral("VideoAspectRatio");
    case JobSetting::ForceFormat:
        return QStringLiteral("ForceFormat");
    case JobSetting::AudioBitrate:
        return QStringLiteral("AudioBitrate");
    case JobSetting::AudioCodec:
        return QStringLiteral("AudioCodec");
    case JobSetting::AudioFourCCTag:
        return QStringLiteral("AudioFourCCTag");
    case JobSetting::AudioSamples:
        return QStringLiteral("AudioSamples");
    case JobSetting::AudioChannels:
        return QStringLiteral("AudioChannels");
    }
    // Reached only when a number that matches no enumerator was cast to JobSetting; the name is
    // then empty.
    return {};
}

// One call reaches at most one setter, and a value outside the enumeration leaves the job as it
// was. The text is not checked here, so callers must bring it in the form the job expects.
void writeJobSetting(AVC &job, JobSetting setting, const QString &value) {
    switch (setting) {
    case JobSetting::RateControlBuffer:
        job.setRateControlBuffer(value);
        break;
    case JobSetting::VideoBitrateTolerance:
        job.setVideoBitrateTolerance(value);
        break;
    case JobSetting::TargetFormat:
        job.setTargetFormat(value);
        break;
    case JobSetting::GroupOfPictureSize:
        job.setGroupOfPictureSize(value);
        break;
    case JobSetting::VideoQuantiserScale:
        job.setVideoQuantiserScale(value);
        break;
    case JobSetting::MaxVideoBitrate:
        job.setMaxVideoBitrate(value);
        break;
    // Both flag cases pass a fixed true: even an empty value or "false" switches the flag on, so
    // this function cannot switch one off.
    case JobSetting::DeInterlace:
        job.setDeInterlace(true);
        break;
    case JobSetting::SameQuality:
        job.setSameQuality(true);
        break;
    case JobSetting::VideoSize:
        job.setVideoSize(value);
        break;
    case JobSetting::VideoBitrate:
        job.setVideoBitrate(value);
        break;
    case JobSetting::VideoFrameRate:
        job.setVideoFrameRate(value);
        break;
    case JobSetting::VideoCodec:
        job.setVideoCodec(value);
        break;
    case JobSetting::VideoFourCCTag:
        job.setVideoFourCCTag(value);
        break;
    case JobSetting::VideoAspectRatio:
        job.setVideoAspectRatio(value);
        break;
    case JobSetting::ForceFormat:
        job.setForceFormat(value);
        break;
    case JobSetting::AudioBitrate:
        job.setAudioBitrate(value);
        break;
    case JobSetting::AudioCodec:
        job.setAudioCodec(value);
        break;
    case JobSetting::AudioFourCCTag:
        job.setAudioFourCCTag(value);
        break;
    case JobSetting::AudioSamples:
        job.setAudioSamples(value);
        break;
    case JobSetting::AudioChannels:
        job.setAudioChannels(value);
        break;
    }
}
