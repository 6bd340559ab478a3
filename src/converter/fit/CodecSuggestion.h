#pragma once

#include "EncoderNames.h"

#include <QString>
#include <QStringList>

class FfmpegCapabilities;
class OutputContainer;

// A codec to offer instead of one that cannot be used, and the refusal that
// offers it. The suggestion is checked, not assumed: FFmpeg has its encoder
// and the container holds it. FFmpeg's own default codec for the container
// comes first, then the codecs usual in it.
namespace CodecSuggestion {

// The name to give for a codec that works in this container, or empty
// when there is none; never one of the `refused` codecs.
QString suggest(EncoderNames::Kind kind, const OutputContainer &container,
                FfmpegCapabilities &capabilities, const QStringList &refused = {});

// Why `requested` (served by the encoders `wanted`, none of which can be
// used) cannot be written, and what to choose instead. Empty when the
// container holds it and FFmpeg has its encoder, so that nothing known
// stands in its way.
QString refusal(EncoderNames::Kind kind, const QString &requested, const QStringList &wanted,
                const OutputContainer &container, FfmpegCapabilities &capabilities);

} // namespace CodecSuggestion
