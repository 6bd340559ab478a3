#pragma once

#include "MediaStream.h"

#include <QByteArrayView>

#include <optional>

// One stream of FFmpeg's listing, as it prints it:
//   "  Stream #0:1[0x2](eng): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz,
//    stereo, fltp, 128 kb/s (default)"
//   "  Stream #0:0: Video: h264 (High 10), yuv420p10le(tv, bt2020nc/bt2020/
//    smpte2084, progressive), 1920x1080 [SAR 1:1 DAR 16:9], 25 fps, 25 tbr"
// Its title, rotation and an attachment's file name come on the lines
// below it (see MediaLayout).
namespace StreamLine {

std::optional<MediaStream> parse(QByteArrayView line);

} // namespace StreamLine
