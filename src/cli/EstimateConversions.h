#pragma once

#include "CliOptions.h"

#include <QString>

// For each input, asks the converter what its conversion would give and
// prints the answer behind the input's name, as it comes: the converter's
// notices, then the expected size and time ("clip.mp4: About 37 MB, about
// 1:35"), or why the conversion would be refused; after several inputs the
// total of them all. Nothing is converted and no file or folder is made.
// Returns 0 when every input has an estimate, 1 when the converter would
// refuse one, 2 when one has none.
int estimateConversions(const CliOptions &options, const QString &outputFolder);
