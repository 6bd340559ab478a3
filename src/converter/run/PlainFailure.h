#pragma once

#include "media/MediaFile.h"

#include <QString>

class OutputContainer;

// The common failures of an input, said in plain words instead of FFmpeg's:
// "Output file #0 does not contain any stream" is a file without the sound
// (or the picture) the output holds, and "Invalid data found when
// processing input" before FFmpeg could list the input is a file that is no
// media file at all, or one that is damaged.
namespace PlainFailure {

struct Input {
    QString fileName; // the input's name without its folder, as the user knows it
    MediaFile layout; // what FFmpeg listed of it
    // The format FFmpeg's probe found ("avi", "png_pipe"), empty for none.
    QString probedFormat;
    // FFmpeg found that format only by a weak sign, such as the name.
    bool formatGuessed = false;
};

// The plain words for FFmpeg's failure line, or an empty text when it is
// none of the common failures.
QString words(const QString &ffmpegLine, const Input &input, const OutputContainer &container);

// What a file of FFmpeg's format looks like to a user: "an AVI file", "a
// PNG picture"; empty when the format has no such name.
QString lookOf(const QString &format);

} // namespace PlainFailure
