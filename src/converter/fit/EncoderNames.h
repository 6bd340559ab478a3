#pragma once

#include <QString>
#include <QStringList>

// The names of encoders and the codecs they write, as the legacy command
// line gives them and as FFmpeg knows them today: "xvid" is served by
// libxvid or FFmpeg's own mpeg4, and libxvid writes the codec "mpeg4".
namespace EncoderNames {

enum class Kind { Video, Audio };

// Encoders for a requested name, the preferred one first.
QStringList candidates(Kind kind, const QString &requested);
// The codec an encoder writes ("libxvid" writes "mpeg4").
QString codecOf(const QString &encoder);
// The codec name a user gives for this encoder: the codec's own name for
// the encoders of outside libraries ("h264" for libx264), else the
// encoder's name.
QString nameForUser(const QString &encoder);
QString kindName(Kind kind);

} // namespace EncoderNames
