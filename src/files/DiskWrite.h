#pragma once

#include <QByteArrayView>

// Writing a file all the way to the disk, every step checked: a full disk
// or a failing device shows in write, in fsync or only in close.
namespace DiskWrite {

// Writes all of `bytes`, again after an interrupted or partial write; 0, or
// the errno value.
int writeAll(int fd, QByteArrayView bytes);

// Flushes the file to disk; 0, or the errno value. A file system that
// cannot flush (some network and FUSE ones) says so, and that counts as done.
int sync(int fd);

// Writes all of `bytes`, flushes them to disk and closes the descriptor,
// which is closed whatever happens; 0, or the errno value of the first
// step that failed.
int writeAndClose(int fd, QByteArrayView bytes);

} // namespace DiskWrite
