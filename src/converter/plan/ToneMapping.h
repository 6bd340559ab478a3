#pragma once

#include "media/MediaStream.h"

#include <QStringList>

// An HDR picture (PQ or HLG) for an 8-bit output: its light is mapped down
// to the range of an ordinary screen and its colours to BT.709, which is
// what 8-bit players assume; without it the picture looks washed out.
namespace ToneMapping {

// The FFmpeg filters the mapping needs.
QStringList neededFilters();
// The filters, from the source's colour tags to 8-bit BT.709.
QStringList filters(const MediaColour &source);

} // namespace ToneMapping
