#pragma once

#include "CliOptions.h"

#include <QString>
#include <QStringList>

// With --recursive, puts the files of the folders among the inputs in their
// place (LibraryScan), each with its mirrored output folder. Only when
// `converting`: the copies of --copy-others, and the files that are not read
// (skipped links, refused names), which a conversion counts and reports but
// which have no output to print. Returns the reasons the folders cannot be
// converted, one line each, or nothing.
QStringList expandLibrary(CliOptions &options, const QString &outputFolder, bool converting);
