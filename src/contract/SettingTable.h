#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// The one list of the conversion job's settings: their names, their option
// words and their form on the converter's command line. The job, its
// command-line builder, the profile catalogue, the converter's parser and
// the tests all read it, so adding or renaming a setting is an enumerator
// and a row here, plus its named setter in AVC.
//
// Every setting holds a text; the empty text means "not given". A flag is on
// when its text is not empty.
//
// This header depends on nothing but Qt Core and the standard library: the
// job and the converter both include it, and neither links the other.

// The job's settings, in the order their parts appear on the converter's
// command line: the input, the options, the output.
enum class SettingId {
    SourceFile,
    VideoBitrate,
    VideoFrameRate,
    VideoSize,
    VideoCodec,
    VideoFourCCTag,
    VideoAspectRatio,
    VideoBitrateTolerance,
    ForceFormat,
    TargetFormat,
    RateControlBuffer,
    GroupOfPictureSize,
    VideoQuantiserScale,
    MaxVideoBitrate,
    DeInterlace,
    SameQuality,
    AudioCodec,
    AudioFourCCTag,
    AudioBitrate,
    AudioSamples,
    AudioChannels,
    // Beyond the converter contract: which sound and subtitle tracks come
    // through, and a subtitle track drawn into the picture (TrackChoice.h).
    // Left out, the converter keeps the first picture and the first sound,
    // as the built-in profiles expect.
    AudioTracks,
    SubtitleTracks,
    BurnSubtitles,
    DestFile,
};

// How a setting appears on the command line when it is given.
enum class SettingForm {
    InputFile,  // the option word, a blank and the quoted path; first
    Valued,     // the option word, a blank, the value unquoted, a blank
    Flag,       // the option word and a blank
    OutputFile, // the quoted path; last
};

struct SettingInfo {
    SettingId id;
    QLatin1StringView name;   // the job's setting name, e.g. "VideoCodec"
    QLatin1StringView option; // e.g. "-vcodec"; empty for the output file
    SettingForm form;
};

// Every setting in command-line order; settingTable[i].id has the value i.
inline constexpr std::array settingTable = [] {
    using enum SettingId;
    using enum SettingForm;
    using namespace Qt::Literals::StringLiterals;
    return std::array{
        SettingInfo{SourceFile, "SourceFile"_L1, "-i"_L1, InputFile},
        SettingInfo{VideoBitrate, "VideoBitrate"_L1, "-b"_L1, Valued},
        SettingInfo{VideoFrameRate, "VideoFrameRate"_L1, "-r"_L1, Valued},
        SettingInfo{VideoSize, "VideoSize"_L1, "-s"_L1, Valued},
        SettingInfo{VideoCodec, "VideoCodec"_L1, "-vcodec"_L1, Valued},
        SettingInfo{VideoFourCCTag, "VideoFourCCTag"_L1, "-vtag"_L1, Valued},
        SettingInfo{VideoAspectRatio, "VideoAspectRatio"_L1, "-aspect"_L1, Valued},
        SettingInfo{VideoBitrateTolerance, "VideoBitrateTolerance"_L1, "-bt"_L1, Valued},
        SettingInfo{ForceFormat, "ForceFormat"_L1, "-f"_L1, Valued},
        SettingInfo{TargetFormat, "TargetFormat"_L1, "-target"_L1, Valued},
        SettingInfo{RateControlBuffer, "RateControlBuffer"_L1, "-bufsize"_L1, Valued},
        SettingInfo{GroupOfPictureSize, "GroupOfPictureSize"_L1, "-g"_L1, Valued},
        SettingInfo{VideoQuantiserScale, "VideoQuantiserScale"_L1, "-qscale"_L1, Valued},
        SettingInfo{MaxVideoBitrate, "MaxVideoBitrate"_L1, "-maxrate"_L1, Valued},
        SettingInfo{DeInterlace, "DeInterlace"_L1, "-deinterlace"_L1, Flag},
        SettingInfo{SameQuality, "SameQuality"_L1, "-sameq"_L1, Flag},
        SettingInfo{AudioCodec, "AudioCodec"_L1, "-acodec"_L1, Valued},
        SettingInfo{AudioFourCCTag, "AudioFourCCTag"_L1, "-atag"_L1, Valued},
        SettingInfo{AudioBitrate, "AudioBitrate"_L1, "-ab"_L1, Valued},
        SettingInfo{AudioSamples, "AudioSamples"_L1, "-ar"_L1, Valued},
        SettingInfo{AudioChannels, "AudioChannels"_L1, "-ac"_L1, Valued},
        SettingInfo{AudioTracks, "AudioTracks"_L1, "-audio"_L1, Valued},
        SettingInfo{SubtitleTracks, "SubtitleTracks"_L1, "-subtitles"_L1, Valued},
        SettingInfo{BurnSubtitles, "BurnSubtitles"_L1, "-burnsubtitles"_L1, Valued},
        SettingInfo{DestFile, "DestFile"_L1, {}, OutputFile},
    };
}();
inline constexpr std::size_t settingCount = settingTable.size();

constexpr std::size_t settingIndex(SettingId id) {
    return static_cast<std::size_t>(id);
}

constexpr const SettingInfo &settingInfo(SettingId id) {
    return settingTable[settingIndex(id)];
}

static_assert(settingCount == settingIndex(SettingId::DestFile) + 1,
              "the setting table needs one row for every setting id");
static_assert(
    [] {
        for (std::size_t i = 0; i < settingCount; ++i) {
            if (settingIndex(settingTable[i].id) != i)
                return false;
        }
        return true;
    }(),
    "each row of the setting table must sit at its id's index");

// The option that lets the converter replace an existing output; it belongs
// to the run, not to the settings, and follows the input on the command line.
inline constexpr QLatin1StringView overwriteOption("-y");

// The text a flag holds when switched on or off.
inline QString flagText(bool on) {
    return on ? QStringLiteral("on") : QString();
}

// The setting of that exact name (case-sensitive), e.g. "VideoCodec".
inline std::optional<SettingId> settingByName(QStringView name) {
    for (const SettingInfo &setting : settingTable) {
        if (name == setting.name)
            return setting.id;
    }
    return std::nullopt;
}

// The setting fed by that exact option word, e.g. "-vcodec" or "-i".
inline std::optional<SettingId> settingByOption(QStringView option) {
    if (option.isEmpty())
        return std::nullopt;
    for (const SettingInfo &setting : settingTable) {
        if (option == setting.option)
            return setting.id;
    }
    return std::nullopt;
}
