#pragma once

#include "CustomExtension.h"

#include <QString>

#include <functional>
#include <optional>

class AVC;

// The advanced panel's values, as the controls show them, used by the
// "Custom Format" profile.
struct CustomFormatValues {
    QString extension;            // typed or picked, with or without its leading dot
    QString resolution;           // VideoSize
    QString frameRate;            // VideoFrameRate
    QString videoBitrate;         // VideoBitrate
    QString videoCodec;           // VideoCodec
    bool mono = false;            // AudioChannels "1" when selected
    bool stereo = false;          // AudioChannels "2" when selected
    QString audioBitrate;         // AudioBitrate
    QString audioSamples;         // AudioSamples
    QString audioCodec;           // AudioCodec
    bool maintainQuality = false; // SameQuality on when checked
    bool interlace = false;       // DeInterlace on when checked
};

// Tracks chosen for one conversion in place of the profile's choice
// (TrackChoice.h); an empty text keeps the profile's.
struct TrackChoices {
    QString audio;
    QString subtitles;
    QString burnSubtitles; // the subtitle track drawn into the picture
};

// The window's choices at the moment Convert is pressed.
struct ConversionChoices {
    QString profileName;
    QString inputPath;    // full path of the input file
    QString outputFolder; // output folder text, with or without a separator
    // The folder that outputFolder lies below when the caller made the
    // folders between them (a library's output folder): the converter opens
    // each of them from this one without following a link
    // (ConverterContract::outputTreeOption). Empty: outputFolder is opened
    // by its path.
    QString outputTree;
    QString inputFileTitle; // the input file's name without its folder
    CustomFormatValues custom;
    // The output file's name in place of the one made from the input's
    // title, e.g. "holiday (2).mp4" to keep an existing "holiday.mp4";
    // empty for the usual name.
    QString outputName;
    // The largest size the output file may have, in bytes, in place of the
    // profile's own; 0 keeps the profile's.
    qint64 maxSize = 0;
    TrackChoices tracks;
    // The input, opened already by the caller, who found it (a library's
    // file, opened through its folder): the converter reads this open file,
    // and inputPath only names it. It need only stay open while the
    // conversion starts. -1 for an input read by its path.
    int inputDescriptor = -1;
};

// Shows a modal warning: title, then text.
using WarningCallback = std::function<void(const QString &title, const QString &text)>;

// The refusal of a profile name that the catalogue lacks.
inline QString notSupportedTitle() {
    return QStringLiteral("Not Supported");
}
QString notDefinedMessage(const QString &profileName);

// The destination path the request derives from the choices, or an empty
// text when the profile name is unknown.
QString destinationFor(const ConversionChoices &choices);

// Why the request refuses the choices, as the warning it shows.
struct RequestRefusal {
    QString title;
    QString text;
};

// The refusal prepareConversion() gives for the choices (an unknown profile
// name, an unusable Custom Format extension), or nothing when they can be
// converted. It looks at no file.
std::optional<RequestRefusal> requestRefusal(const ConversionChoices &choices);

// Everything ConvertWithProfile does short of starting the job: writes the
// profile's settings (or the Custom Format values), the source and the
// destination into the job. An unknown profile name, or a Custom Format
// extension that extensionProblem() rejects, is refused through `warn` and
// nothing is written; the result tells whether the job was prepared.
bool prepareConversion(AVC &job, const ConversionChoices &choices, const WarningCallback &warn);

// Writes the chosen profile's settings (or the Custom Format values) into the
// job, sets source and destination and starts it with overwriting allowed.
// An unknown profile name is refused through `warn` ("Not Supported"), and
// so is an unusable Custom Format extension ("Invalid Extension"); nothing
// else happens then. The result tells whether the job was started.
bool ConvertWithProfile(AVC &job, const ConversionChoices &choices, const WarningCallback &warn);

// The output file name for an input file title and an extension: the title
// without its last extension, followed by the extension.
QString outputFileName(const QString &inputFileTitle, const QString &extension);

// The output folder text followed by the file name, with a separator
// inserted when the folder text does not already end with one.
QString destinationPath(const QString &outputFolder, const QString &fileName);
