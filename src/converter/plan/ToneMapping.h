#pragma once

#include "media/MediaStream.h"

#include <QStringList>

// An HDR picture (PQ or HLG) for an 8-bit output: its light is mapped down
// to the range of an ordinary screen and its colours to BT.709, which is
// what 8-bit players assume; without it the picture looks washed out. An
// output that keeps its ten bits keeps its HDR10 light levels instead.
namespace ToneMapping {

// The FFmpeg filters the mapping needs.
QStringList neededFilters();
// The filters, from the source's colour tags to 8-bit BT.709.
QStringList filters(const MediaColour &source);

// The source's mastering display and content light level as x265's
// parameters ("master-display=G(..)B(..)R(..)WP(..)L(max,min):max-cll=..:
// hdr10=1"), which HDR screens need to show the picture as it was graded;
// empty when the source gives neither.
QString x265LightLevels(const MediaLightLevels &levels);

} // namespace ToneMapping
