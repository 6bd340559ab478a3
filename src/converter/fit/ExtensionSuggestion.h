#pragma once

#include <QString>

class FfmpegCapabilities;

// The refusal of an output extension for which FFmpeg has no format, with
// an extension to take instead: one of the same kind where there is one
// (".wav" for a CD track's ".cda", ".wmv" for Windows Media's other names),
// else a common one, and only one that FFmpeg was asked about and writes.
namespace ExtensionSuggestion {

QString refusal(const QString &extension, FfmpegCapabilities &capabilities);

} // namespace ExtensionSuggestion
