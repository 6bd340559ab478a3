#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The names a playlist or script points to, read as FFmpeg reads them: an
// HLS playlist's URI lines and URI attributes (segments, variant playlists,
// keys, initialisation sections), and the "file" lines of an ffconcat
// script.
namespace PlaylistText {

enum class Kind { None, Hls, Concat };

// Which kind of playlist the text is, by the same first bytes that FFmpeg's
// format probes look at.
Kind kindOf(QByteArrayView text);

QList<QByteArray> entries(Kind kind, QByteArrayView text);

} // namespace PlaylistText
