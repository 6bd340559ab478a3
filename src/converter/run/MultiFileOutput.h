#pragma once

#include <QByteArrayView>
#include <QString>

// Outputs that FFmpeg writes as several files: image sequences
// ("out%03d.png"), HLS playlists with their segments, DASH, the segment
// muxers. Written under a temporary name they would leave pieces behind that
// nothing renames, with playlists pointing at them, so they are refused.
namespace MultiFileOutput {

// Whether FFmpeg would write several files for this output file name and
// the format given with -f (empty when none was given).
bool isMultiFile(QByteArrayView outputName, const QString &forcedFormat);

// Whether the name holds a frame number pattern ("%d", "%03d"), as FFmpeg's
// image sequence writer reads it.
bool hasFrameNumberPattern(QByteArrayView name);

} // namespace MultiFileOutput
