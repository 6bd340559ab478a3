#pragma once

#include "FfmpegTranslator.h"

#include <QByteArray>
#include <QString>

class ContractCommandLine;
class FfmpegCapabilities;

// The FFmpeg command for a command line with a size limit
// (ConverterContract::maxSizeOption): the rates and the picture size of the
// SizeBudget take the place of the command line's rates and quality, and
// everything else is translated as without a limit. The result carries
// the limit and the budget for the run, which encodes in two passes where
// the encoder can and checks the size.
//
// Refused, before anything is written: an output that holds no picture,
// a picture that is copied (its size is not ours to choose), an input
// whose length is unknown, and a size that cannot give a watchable result.
namespace SizedTranslation {

// Whether the line asks for a size limit.
bool applies(const ContractCommandLine &line);

// `given` is the input as the command line named it, for messages.
FfmpegTranslator::Result translate(const ContractCommandLine &line,
                                   FfmpegCapabilities &capabilities, const MediaFile &input,
                                   const QByteArray &given);

// Whether FFmpeg encodes with this encoder in two passes: a first one that
// only measures the picture, and the one that writes it with the bits
// spent where they are needed.
bool encodesInTwoPasses(const QString &encoder);

} // namespace SizedTranslation
