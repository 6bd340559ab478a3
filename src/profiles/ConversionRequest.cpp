/*
 * Turns the user's choices into settings on an AVC job. A request is first checked for refusal;
 * then the profile's or the custom format's values go in, followed by tracks, size limit, source
 * and destination. The destination comes from the same helper that destinationFor uses, so a path
 * asked for beforehand matches the job's for the same choices.
 */
#include "ConversionRequest.h"

#include "AVC.h"
#include "ProfileCatalogue.h"

namespace {

// Both separators count, so a folder ending in a backslash gets no extra slash.
bool endsWithSeparator(const QString &folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\');
}

// Reads the advanced panel's values into the job, in the panel's order.
// Empty texts are written too: for the job they mean "not given".
void applyCustomFormat(const CustomFormatValues &custom, AVC &job) {
    job.setVideoSize(custom.resolution);
    job.setVideoFrameRate(custom.frameRate);
    job.setVideoBitrate(custom.videoBitrate);
    job.setVideoCodec(custom.videoCodec);
    // With both boxes set, stereo wins because it is written last.
    if (custom.mono)
        job.setAudioChannels(QStringLiteral("1"));
    if (custom.stereo)
        job.setAudioChannels(QStringLiteral("2"));
    job.setAudioBitrate(custom.audioBitrate);
    job.setAudioSamples(custom.audioSamples);
    job.setAudioCodec(custom.audioCodec);
    // The boxes only ever switch their settings on.
    if (custom.maintainQuality)
        job.setSameQuality(true);
    if (custom.interlace)
        job.setDeInterlace(true);
}

void applyTracks(const TrackChoices &tracks, AVC &job) {
    // Unlike the custom texts above, an empty choice is not written, so the job keeps what it
    // already had.
    if (!tracks.audio.isEmpty())
        job.setAudioTracks(tracks.audio);
    if (!tracks.subtitles.isEmpty())
        job.setSubtitleTracks(tracks.subtitles);
    if (!tracks.burnSubtitles.isEmpty())
        job.setBurnSubtitles(tracks.burnSubtitles);
}

} // namespace

QString notDefinedMessage(const QString &profileName) {
    return QStringLiteral("Error: ") + profileName + QStringLiteral(" is not defined.");
}

QString outputFileName(const QString &inputFileTitle, const QString &extension) {
    // Only the last dot counts: "a.b.avi" with ".mp4" gives "a.b.mp4". The extension must bring
    // its own dot, as none is added here.
    const qsizetype dot = inputFileTitle.lastIndexOf(u'.');
    const QString base = dot < 0 ? inputFileTitle : inputFileTitle.left(dot);
    return base + extension;
}

QString destinationPath(const QString &outputFolder, const QString &fileName) {
    // An empty folder leaves the bare file name; adding a slash would turn it into a path at the
    // file system's root.
    if (outputFolder.isEmpty() || endsWithSeparator(outputFolder))
        return outputFolder + fileName;
    return outputFolder + u'/' + fileName;
}

namespace {

QString extensionFor(const OutputProfile &profile, const CustomFormatValues &custom) {
    return profile.name == customFormatName() ? customExtension(custom.extension)
                                              : profile.extension;
}

QString destinationOf(const OutputProfile &profile, const ConversionChoices &choices) {
    // A name given by the user is taken whole, with no extension added.
    if (!choices.outputName.isEmpty())
        return destinationPath(choices.outputFolder, choices.outputName);
    return destinationPath(
        choices.outputFolder,
        outputFileName(choices.inputFileTitle, extensionFor(profile, choices.custom)));
}

} // namespace

QString destinationFor(const ConversionChoices &choices) {
    const OutputProfile *profile = findProfile(choices.profileName);
    // An empty path means that the profile is unknown; a bad custom extension is not checked here.
    return profile ? destinationOf(*profile, choices) : QString();
}

std::optional<RequestRefusal> requestRefusal(const ConversionChoices &choices) {
    const OutputProfile *profile = findProfile(choices.profileName);
    if (!profile)
        return RequestRefusal{notSupportedTitle(), notDefinedMessage(choices.profileName)};
    // Only the custom format takes its extension from the user, so other profiles need no check.
    if (profile->name != customFormatName())
        return std::nullopt;
    const QString problem = extensionProblem(choices.custom.extension);
    if (problem.isEmpty())
        return std::nullopt;
    return RequestRefusal{invalidExtensionTitle(),
                          invalidExtensionMessage(choices.custom.extension, problem)};
}

bool prepareConversion(AVC &job, const ConversionChoices &choices, const WarningCallback &warn) {
    if (const std::optional<RequestRefusal> refusal = requestRefusal(choices)) {
        // Without a callback the refusal is told by the return value alone. The job has not been
        // touched yet.
        if (warn)
            warn(refusal->title, refusal->text);
        return false;
    }
    // The refusal check above has already looked this name up and returned for an unknown one, so
    // it must stay ahead of this dereference.
    const OutputProfile &profile = *findProfile(choices.profileName);
    if (profile.name == customFormatName())
        applyCustomFormat(choices.custom, job);
    else
        applyProfile(profile, job);
    applyTracks(choices.tracks, job);

    // A positive choice overrides the profile's limit; zero or less falls back to it. A choice of
    // 0 with a profile limit of 700 gives 700.
    job.setMaxOutputSize(choices.maxSize > 0 ? choices.maxSize : profile.maxSize);
    job.setSourceFile(choices.inputPath);
    job.setInputDescriptor(choices.inputDescriptor);
    job.setDestFile(destinationOf(profile, choices));
    job.setOutputTree(choices.outputTree);
    return true;
}

// True means that ConvertMedia was called, not that the conversion succeeded.
bool ConvertWithProfile(AVC &job, const ConversionChoices &choices, const WarningCallback &warn) {
    if (!prepareConversion(job, choices, warn))
        return false;
    job.ConvertMedia(true);
    return true;
}
