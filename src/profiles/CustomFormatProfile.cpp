/*
 * Turns the advanced panel's values into an ordinary output profile, holding assignments only for
 * what the user filled in or checked, so a blank field imposes nothing on a job.
 */
#include "CustomFormatProfile.h"

#include "CustomExtension.h"

using namespace Qt::StringLiterals;

namespace {

void addGiven(OutputProfile &profile, SettingId setting, const QString &value) {
    if (!value.isEmpty())
        profile.assignments.append({setting, value});
}

} // namespace

OutputProfile customFormatProfile(const QString &name, const CustomFormatValues &custom) {
    using enum SettingId;
    OutputProfile profile;
    profile.name = name;
    profile.extension = customExtension(custom.extension);
    addGiven(profile, VideoBitrate, custom.videoBitrate);
    addGiven(profile, VideoFrameRate, custom.frameRate);
    addGiven(profile, VideoSize, custom.resolution);
    addGiven(profile, VideoCodec, custom.videoCodec);
    // An unchecked box adds no assignment; it does not add one that switches the flag off.
    if (custom.interlace)
        profile.assignments.append({DeInterlace, flagText(true)});
    if (custom.maintainQuality)
        profile.assignments.append({SameQuality, flagText(true)});
    addGiven(profile, AudioCodec, custom.audioCodec);
    addGiven(profile, AudioBitrate, custom.audioBitrate);
    addGiven(profile, AudioSamples, custom.audioSamples);
    // With both boxes checked mono wins and "1" is stored; with neither, no channel count is
    // assigned.
    if (custom.mono || custom.stereo)
        profile.assignments.append({AudioChannels, custom.mono ? u"1"_s : u"2"_s});
    return profile;
}
