#pragma once

#include "CliOptions.h"

#include <QString>

// For each input, asks the converter what it would do with the chosen
// profile and prints its answer, one line each, behind the input's name:
// the values it would fit and the FFmpeg command it would run, or why it
// would refuse and what to choose instead. Nothing is converted and no file
// or folder is made. Returns 0 when every input would be converted, 1 when
// the converter would refuse one, 2 when it could not be asked.
int explainConversions(const CliOptions &options, const QString &outputFolder);
