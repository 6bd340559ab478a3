#pragma once

#include "ContainerTracks.h"

#include <QByteArray>
#include <QString>

// How a subtitle track of the input is written into a container: text
// subtitles in the container's own text form, picture subtitles (DVD,
// Blu-ray, DVB) only where they can stay as they are.
namespace SubtitleCodecs {

// Whether FFmpeg reads the codec as text, which any text form can take.
bool isText(const QByteArray &codec);
// The encoder for the track ("copy" when it goes in as it is), or empty
// when the container cannot hold it.
QString writtenAs(const QByteArray &codec, const ContainerTracks &container);

} // namespace SubtitleCodecs
