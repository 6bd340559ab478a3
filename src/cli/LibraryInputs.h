#pragma once

#include "CliOptions.h"

#include <QString>
#include <QStringList>

// With --recursive, puts the files of the folders among the inputs in their
// place (LibraryScan), each with its mirrored output folder; copies of
// --copy-others only when `withCopies`. Returns the reasons the folders
// cannot be converted, one line each, or nothing.
QStringList expandLibrary(CliOptions &options, const QString &outputFolder, bool withCopies);
