#pragma once

#include "FileConversion.h"

#include <QString>

// Why an input file cannot be converted at all (missing, a folder, a FIFO,
// a device or a socket, unreadable), or an empty text.
QString inputProblem(const QString &inputPath);

// Conversions through jobs of their own; an input with a problem fails with
// it at once, before any converter starts.
ConversionFactory checkedJobConversions();
