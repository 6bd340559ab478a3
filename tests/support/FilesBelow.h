#pragma once

#include <QString>
#include <QStringList>

// Everything below `folder` that is not a folder, as sorted paths relative
// to it: hidden files, special files and links too. A link is listed, never
// followed.
QStringList filesBelow(const QString &folder);
