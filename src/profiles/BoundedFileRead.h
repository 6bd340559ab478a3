#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The most a profile or settings file may hold: more is no file of ours.
inline constexpr qint64 fileReadLimit = 1024 * 1024;

// What reading a file gave: its bytes, or why it was not read.
struct BoundedRead {
    std::optional<QByteArray> bytes;
    QString problem; // "cannot be read: ...", "is a named pipe (FIFO), not a regular file", ...
};

// Why `path` cannot be read as a regular file of at most fileReadLimit
// bytes, found without opening it (opening a FIFO blocks, opening a device
// may act on it); empty when it looks readable.
QString unreadableFileReason(const QString &path);

// Reads a regular file of at most fileReadLimit bytes. Anything else (a
// FIFO, a device, a folder, a larger file, a link loop) is refused with its
// reason and never read.
BoundedRead readBoundedFile(const QString &path);
