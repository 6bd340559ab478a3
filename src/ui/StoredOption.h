#pragma once

#include <QString>

// The options the window keeps between runs, one text each in the group
// "Options" of the settings store, under "Op" and the option's number. The
// keys are the ones every earlier version wrote, so that a user's stored
// options carry over; the options are written in the order of their numbers.
enum class StoredOption {
    ProfileName = 1,     // chosen output profile (Combo1), empty for none
    VideoCodec = 2,      // video codec (Combo2)
    VideoBitrate = 3,    // video bit rate (Combo3)
    AudioCodec = 4,      // audio codec (Combo4)
    AudioBitrate = 5,    // audio bit rate (Combo5)
    SampleRate = 6,      // audio sample rate (Combo6)
    FrameRate = 7,       // frame rate (Combo7)
    Resolution = 8,      // picture size (Combo8)
    MaintainQuality = 9, // "Maintain Quality" box: "0" clear, "1" checked
    Interlace = 10,      // "Interlace" box: "0" clear, "1" checked
    Mono = 11,           // "Mono" button: "True" or "False"
    Stereo = 12,         // "Stereo" button: "True" or "False"
    Extension = 13,      // output file extension (Combo9)
};

// The option's key within the settings store, such as "Options/Op1".
inline QString storedOptionSettingsKey(StoredOption option) {
    return QStringLiteral("Options/Op") + QString::number(static_cast<int>(option));
}
