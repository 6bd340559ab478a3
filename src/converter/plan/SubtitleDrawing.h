#pragma once

#include <QString>

// One text subtitle track drawn into the picture by FFmpeg's subtitles
// filter, which reads the track from the input file itself.
namespace SubtitleDrawing {

// The filter that draws the input's subtitle track `track` (its number
// among the subtitle tracks, from 0) from the file at `path`. The path is
// escaped for both of FFmpeg's levels of filter syntax, so that any name
// works.
QString filter(const QString &path, int track);

} // namespace SubtitleDrawing
