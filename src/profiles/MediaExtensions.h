#pragma once

#include <QStringList>

// The extensions of the video and sound files that FFmpeg reads and that
// people meet, old and new, in lower case and without their dot. Playlists
// (.m3u, .m3u8, .pls, .cue) are not media files and are not listed.
QStringList mediaExtensions();
