#pragma once

#include <QStringList>

// Suggestions offered by the advanced panel's editable lists, in the order
// they are shown. They are the converter's own names and values.
namespace OptionLists {
QStringList videoCodecs();
QStringList audioCodecs();
QStringList videoBitrates();
QStringList frameRates();
QStringList resolutions();
QStringList audioBitrates();
QStringList sampleRates();
QStringList extensions();
} // namespace OptionLists
