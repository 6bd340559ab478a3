#pragma once

#include <QString>
#include <QStringList>

// The extensions of the files FFmpeg reads that people meet: video and sound
// containers, no playlists. They make the "All media files" choice: the
// files a library's folders are searched for.
namespace MediaExtensions {

// In lower case and without their dot.
const QStringList &all();
// Whether the file name ends in one of them, in any case ("clip.MP4").
bool matches(const QString &fileName);

} // namespace MediaExtensions
