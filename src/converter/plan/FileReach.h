#pragma once

#include <QByteArray>

// Where a name leads once every link on its way is followed, judged
// against a folder: a reader that the user gave on purpose (a playlist, a
// VobSub index) may open regular files beside it or below it, and nothing
// else, also through a link beside it.
namespace FileReach {

enum class Verdict { Allowed, Outside, NotAFile };

// What a reader in the folder whose real path is `realFolder` reaches by
// opening `path`. Where there is nothing at all, nothing is read: allowed.
Verdict of(const QByteArray &path, const QByteArray &realFolder);

} // namespace FileReach
