#pragma once

#include <QString>

// The lowest bit rates that still give a result worth watching or hearing.
// Below 16 kbit/s no video encoder makes more than a smear of blocks of any
// picture, and below 6 kbit/s even speech codecs give only noise, so a rate
// under these is refused before FFmpeg starts instead of written as a file
// that nobody can use.
namespace RateFloor {

constexpr double videoKilobits = 16;
constexpr double soundKilobits = 6;

// The rate in kbit/s as FFmpeg reads `ffmpegValue` ("360k", "1.5M",
// "64000"); 0 when it is no positive number with a unit FFmpeg knows.
double kilobits(const QString &ffmpegValue);

// Why the video or sound bit rate is refused, naming the value as the user
// gave it, or an empty text when it can be used. `ffmpegValue` is the rate
// as FFmpeg gets it.
QString videoRefusal(const QString &given, const QString &ffmpegValue);
QString soundRefusal(const QString &given, const QString &ffmpegValue);

} // namespace RateFloor
