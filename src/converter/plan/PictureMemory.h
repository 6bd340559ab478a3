#pragma once

#include "media/MediaFile.h"

#include <QString>
#include <QStringList>

// How large a picture the converter lets FFmpeg decode, so that a small
// file of huge pictures cannot take all of the machine's memory.
//
// What a conversion holds grows with the pixels of a frame: H.264 at 8K
// keeps about 7 GB on a machine of many cores (its look-ahead and threads),
// some 220 bytes a pixel. So a frame may have as many pixels as half of the
// machine's memory holds at 256 bytes each, and never fewer than DCI 8K
// (8192x4320), which every machine converts.
namespace PictureMemory {

// The most pixels a frame may have on this machine.
qint64 maxPixels();

// FFmpeg's options for the input, given before "-i", that hold the same
// limit while it decodes: for the pictures that the listing could not size.
QStringList inputOptions();

// Why the input is not converted: a picture in it larger than maxPixels();
// empty when none is. `fileName` names the input for the message.
QString refusal(const MediaFile &input, const QString &fileName);

} // namespace PictureMemory
