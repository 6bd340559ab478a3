#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

// The options the window keeps between runs, one text each in the group
// "Options" of the settings store. The keys are the ones every earlier
// version wrote, so that a user's stored options carry over.
enum class StoredOption {
    ProfileName,
    VideoCodec,
    VideoBitrate,
    AudioCodec,
    AudioBitrate,
    SampleRate,
    FrameRate,
    Resolution,
    MaintainQuality,
    Interlace,
    Mono,
    Stereo,
    Extension,
};

struct StoredOptionKey {
    StoredOption option;
    QStringView key;
};

// Every stored option with its key, in the order they are written, and what
// its text holds.
inline constexpr std::array<StoredOptionKey, 13> storedOptionKeys{{
    {StoredOption::ProfileName, u"Op1"},     // chosen output profile (Combo1), empty for none
    {StoredOption::VideoCodec, u"Op2"},      // video codec (Combo2)
    {StoredOption::VideoBitrate, u"Op3"},    // video bit rate (Combo3)
    {StoredOption::AudioCodec, u"Op4"},      // audio codec (Combo4)
    {StoredOption::AudioBitrate, u"Op5"},    // audio bit rate (Combo5)
    {StoredOption::SampleRate, u"Op6"},      // audio sample rate (Combo6)
    {StoredOption::FrameRate, u"Op7"},       // frame rate (Combo7)
    {StoredOption::Resolution, u"Op8"},      // picture size (Combo8)
    {StoredOption::MaintainQuality, u"Op9"}, // "Maintain Quality" box: "0" clear, "1" checked
    {StoredOption::Interlace, u"Op10"},      // "Interlace" box: "0" clear, "1" checked
    {StoredOption::Mono, u"Op11"},           // "Mono" button: "True" or "False"
    {StoredOption::Stereo, u"Op12"},         // "Stereo" button: "True" or "False"
    {StoredOption::Extension, u"Op13"},      // output file extension (Combo9)
}};

constexpr bool storedOptionKeysFollowTheEnum() {
    for (std::size_t i = 0; i < storedOptionKeys.size(); ++i)
        if (storedOptionKeys[i].option != StoredOption(i))
            return false;
    return true;
}
static_assert(storedOptionKeysFollowTheEnum(), "one row per option, in the enum's order");

// The option's key within the settings store, such as "Options/Op1".
inline QString storedOptionSettingsKey(StoredOption option) {
    QString key = QStringLiteral("Options/");
    key += storedOptionKeys[std::size_t(option)].key;
    return key;
}
