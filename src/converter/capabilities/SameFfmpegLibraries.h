#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Whether an ffmpeg program runs on the very FFmpeg libraries this process
// loaded, so that those libraries can tell what it can write without
// starting it. Decided from the files alone, without running anything:
//
// - the program is an ELF file of this process's kind, asking for the same
//   dynamic loader, and is neither set-user-ID nor set-group-ID (those run
//   without the caller's library path);
// - among the libraries it loads by name are the libavformat, libavcodec
//   and libavutil that this process loaded, by their sonames;
// - neither it nor this process's own program names folders of its own to
//   look for libraries in (RPATH or RUNPATH).
//
// Then both look the same names up the same way, in the same environment
// (the program inherits this process's), and find the same files. A script,
// a program with a private FFmpeg beside it, a static build, a file that
// cannot be read: all of them are asked.
namespace SameFfmpegLibraries {

bool usedBy(const QByteArray &program);

// The sonames of the libavformat, libavcodec and libavutil files this
// process loaded; empty when one of them cannot be told.
const QByteArrayList &loadedSonames();

} // namespace SameFfmpegLibraries
