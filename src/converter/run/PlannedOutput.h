#pragma once

#include "media/MediaFile.h"
#include "plan/FfmpegTranslator.h"

#include <QStringList>

// What a conversion's plan sets out to write, for the check of the file
// FFmpeg wrote (OutputCheck).
namespace PlannedOutput {

// The picture and sound streams the plan writes: one for each picture and
// sound stream its maps take from the input, as far as the input holds
// them, unless -vn or -an leaves the kind out; the input's first picture
// and first sound without maps. Each with the name of the codec written,
// for messages: the input's where the stream is copied, the encoder's, or
// FFmpeg's default for the container; empty when not known. Nothing when
// the input could not be listed.
MediaFile streams(const FfmpegTranslator::Result &plan);

// Whether the options keep only part of the input.
bool trims(const QStringList &options);

} // namespace PlannedOutput
