#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file `name` in `folder` with `bytes`, all or nothing: the
// bytes go to a new file beside it, which is written, flushed to the disk
// and closed, each step checked, and only then renamed onto `name`; the
// folder is flushed after. Everything is done relative to the folder, so a
// symbolic link at `name` is replaced itself, as mv would, and never written
// through. Anything at `name` other than a regular file or a link is left
// alone and refused. On any failure the old file is untouched and the new
// one removed. Returns why it failed, or an empty text.
QString writeWholeFile(const QString &folder, const QString &name, const QByteArray &bytes);
