#pragma once

#include <QString>

// Creates the folder and its parents; the reason when that fails, else an
// empty text.
QString createFolder(const QString &folder);
