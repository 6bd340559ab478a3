#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The formats FFmpeg may read an input as, given to it as
// "-format_whitelist" where it opens the input: FFmpeg goes by the
// content, not the name, and refuses any other format it finds right
// after it found it, before its demuxer reads on.
//
// Every demuxer of FFmpeg 5.1 to 7.1 is listed but those that open other
// files or URLs that the input names (playlists and scripts) and those that
// read devices or generate their input. A format this list does not know,
// from a later FFmpeg, is taken when it is neither of those. The readers
// that open files named after their input (VobSub, Magic Lantern video) are
// listed, and held to their own rule (CompanionFiles).
namespace ReadableFormats {

QByteArray whitelist();
// A playlist or script format: its demuxer opens the files or URLs the
// input names.
bool pointsElsewhere(QByteArrayView format);
// A format that reads a device, the screen or a generator, never a file.
bool readsNoFile(QByteArrayView format);

} // namespace ReadableFormats
