#pragma once

#include "PlaylistText.h"

#include <QByteArray>
#include <QString>

// Whether a playlist that the user gave on purpose keeps to its own folder.
// Every name it points to must be a relative path without "..": a file
// beside it or below it, never an absolute path or a URL; and what the name
// leads to once its links are followed must be a regular file below the
// playlist's folder (FileReach). The playlists it points to in turn (variant
// playlists, or a segment that is a playlist itself) are held to the same
// rule, within a bounded depth.
namespace PlaylistReach {

// Playlists are text of a few kilobytes; a larger one is not read whole.
constexpr qsizetype sizeLimit = 1024 * 1024;
constexpr int depthLimit = 4;
// Names checked in all, so that nesting cannot multiply the work without end.
constexpr qsizetype entryLimit = 100000;

// Why the playlist of this kind at `path` may not be converted, naming it
// as `shown`, or empty when it keeps to its folder.
QString refusal(const QByteArray &path, PlaylistText::Kind kind, const QString &shown);

} // namespace PlaylistReach
