#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The readers of FFmpeg that open other files beside their input, named
// after it: VobSub's index opens its pictures (the ".sub" of the same
// name), and Magic Lantern video its continuation files (the name with its
// last two characters 00 to 99). Like a playlist, such a file is read only
// when the user gave it on purpose, under its own extension (".idx",
// ".mlv"), and only when each of those files is a regular file beside it
// or below it once its links are followed (FileReach).
namespace CompanionFiles {

// Whether FFmpeg's reader of this format opens such files.
bool opensCompanions(QByteArrayView format);

// Why the input at `path` may not be read as `format`, naming it as
// `fileName`; empty when it may.
QString refusal(QByteArrayView format, const QByteArray &path, const QString &fileName);

} // namespace CompanionFiles
