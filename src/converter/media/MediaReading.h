#pragma once

#include "MediaFile.h"

class LibavInput;
struct AVFormatContext;
struct AVStream;

// What an opened file holds, read from FFmpeg's libraries: every stream
// with its kind, codec, picture, colour tags, field order, turn, HDR
// mastering display and light levels, sound rate and channel layout,
// language, title and marks; the file's duration, chapters, attachments and
// tags.
namespace MediaReading {

// `input` has found its stream info. The first picture of an HDR stream
// whose container carries no light levels is decoded for them, as its
// encoder put them in the stream itself.
MediaFile of(LibavInput &input);

// One stream of an opened file, as its parameters, tags and side data tell.
MediaStream stream(AVFormatContext &context, AVStream &stream);

} // namespace MediaReading
