#pragma once

#include <QString>

class AVC;

// The job settings that an output profile or the advanced panel can assign.
// The source and destination files are not among them: only the request
// sets those.
enum class JobSetting {
    RateControlBuffer,
    VideoBitrateTolerance,
    TargetFormat,
    GroupOfPictureSize,
    VideoQuantiserScale,
    MaxVideoBitrate,
    DeInterlace,
    SameQuality,
    VideoSize,
    VideoBitrate,
    VideoFrameRate,
    VideoCodec,
    VideoFourCCTag,
    VideoAspectRatio,
    ForceFormat,
    AudioBitrate,
    AudioCodec,
    AudioFourCCTag,
    AudioSamples,
    AudioChannels,
};

// True for the two yes/no settings, DeInterlace and SameQuality.
bool isFlagSetting(JobSetting setting);

// The setting's name as the job declares it, e.g. "VideoCodec".
QString jobSettingName(JobSetting setting);

// Writes one value into the job. A flag setting is switched on and the value
// is not used; a text setting takes the value unchanged.
void writeJobSetting(AVC &job, JobSetting setting, const QString &value);
