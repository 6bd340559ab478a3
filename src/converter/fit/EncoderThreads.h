#pragma once

#include <QString>

// The threads for an encode that must meet a bit rate. x264 encodes frames
// in parallel, each thread planning its frame before the others' sizes are
// known; with few frames for each thread, both of its passes miss the rate
// by far. On a 3-second noisy 640x360 clip at 333 kbit/s in two passes,
// 4 threads came to 0.99 of the rate, 8 threads to 2.1 and 16 to 11 times
// it; on 10 seconds, 8 threads came to 1.02 and 16 to 1.27. x264 takes one
// and a half threads a processor by itself, so a short clip missed its size
// on one machine and fitted on another.
namespace EncoderThreads {

// The fewest frames each thread should have.
constexpr double framesPerThread = 40;

// The threads to give `encoder` for `frames` frames where it would take
// more by itself on this machine; 0 to leave the choice to it.
int forRate(const QString &encoder, double frames);

} // namespace EncoderThreads
