#pragma once

#include <QByteArray>
#include <QString>

class FfmpegAsker;

// Which demuxer FFmpeg picks for an input, asked without letting it read
// more than the input's first bytes: FFmpeg is allowed no format at all, so
// it names the format it found in its refusal and stops before the demuxer
// opens anything the input points to.
namespace InputFormatProbe {

// Asks FFmpeg about this input name, read with only these protocols: the
// demuxer() of its answer.
QString ask(const FfmpegAsker &asker, const QByteArray &protocols, const QByteArray &inputName);

// FFmpeg's name of the format it found ("hls", "mov,mp4,m4a,3gp,3g2,mj2"),
// or empty when it found none (a missing or unreadable input, or no answer).
QString demuxer(const QString &log);

} // namespace InputFormatProbe
