#pragma once

#include "CliOptions.h"

#include <QString>

// Prints, for each input, the path of the file its conversion would write,
// one a line (NUL-terminated with --print0), and starts nothing: what GNU
// parallel's --return is to fetch. Returns the program's exit status.
int printOutputNames(const CliOptions &options, const QString &outputFolder);
