#pragma once

#include "CliOptions.h"

#include <QString>

// Prints, for each input, the converter command line its conversion would
// run, and starts nothing. Returns the program's exit status.
int printConverterCommands(const CliOptions &options, const QString &outputFolder);
