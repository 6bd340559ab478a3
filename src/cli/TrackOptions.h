#pragma once

#include "ConversionRequest.h"

#include <QString>

class QCommandLineParser;

// --audio, --subtitles and --burn-subtitles: the tracks each conversion
// keeps, in place of the profile's choice.
namespace TrackOptions {

void add(QCommandLineParser &parser);
// Why the options given are no choice of tracks, as one line; empty when
// they are, with the choices in `tracks`.
QString read(const QCommandLineParser &parser, TrackChoices &tracks);
// Their lines for --help.
QString helpText();

} // namespace TrackOptions
