#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// What a file of this mode is when it is no regular file, in words that fit
// after "is" ("a named pipe (FIFO)", "a device", ...); empty for a regular
// file.
QString specialFileKind(mode_t mode);

// The same for the file at `path`, links followed; empty also when there is
// nothing at `path` or it cannot be looked at.
QString specialFileKind(const QString &path);

// The path with every link on it resolved; empty when it leads nowhere.
QByteArray realPath(const QByteArray &path);
