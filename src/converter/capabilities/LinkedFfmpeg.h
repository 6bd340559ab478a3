#pragma once

#include "EncoderDetails.h"
#include "FfmpegCapabilities.h"
#include "FormatProbe.h"
#include "MuxerDetails.h"

#include <QByteArray>

#include <QString>

// What the FFmpeg libraries linked into this program can write, read from
// the libraries themselves: the facts that the ffmpeg program's answers give
// (`-h encoder=`, `-decoders`, `-h muxer=`, the format of a file name), taken
// from the same places the program takes them, without starting it. They
// hold for the program only when it runs on these very libraries
// (SameFfmpegLibraries). Every answer is Present or Absent, never Unknown.
namespace LinkedFfmpeg {

// The encoder FFmpeg takes for "-c NAME": the encoder of that name, or else
// the one it prefers for the codec of that name ("speex" gives libspeex).
EncoderDetails encoder(const QString &name);
// Whether FFmpeg has a decoder of this name.
bool hasDecoder(const QString &name);
MuxerDetails muxer(const QString &name);
// The format FFmpeg writes for a file name ending in this extension
// (without its dot).
FormatProbe format(const QString &extension);

// These answers, for FfmpegCapabilities.
const FfmpegCapabilities::LibraryAnswers &answers();
// These answers for `ffmpeg`: all of them when it runs on the libraries
// this program loaded (SameFfmpegLibraries); for any other, only what the
// libraries share with every FFmpeg, and the program is asked.
const FfmpegCapabilities::LibraryAnswers &answersFor(const QByteArray &ffmpeg);

} // namespace LinkedFfmpeg
