#pragma once

#include "SampleStreams.h"
#include "plan/FfmpegTranslator.h"

#include <QByteArray>
#include <QList>

// What a conversion will write, and how long it will take, found before it
// runs and without writing anything.
//
// FFmpeg converts a few short samples spread over the input, all at once,
// with the conversion's own options, and lists the packets it made
// (SampleStreams). From them:
// - a stream at a constant quality is scaled up to the input's length: its
//   key frames by how many the whole file will have, the other frames by
//   their number;
// - a stream at a fixed rate counts at that rate, or at what the samples
//   show where the encoder cannot use it all, and a size limit at the size
//   its budget aims at;
// - the container adds its part (ContainerOverhead);
// - the time is the input's length at the speed the samples were made,
//   with the first pass where there are two.
// Six samples, so that a film's scenes are met as often as they come; each
// as long as a budget of work allows: about 12 frames of a 1080p picture
// for x264, up to two seconds of a small one, so that
// the estimate takes a few seconds on a two-processor machine whatever
// the length of the input.
class OutputEstimate {
public:
    struct Result {
        qint64 bytes = -1;
        double seconds = -1;
        QByteArray problem; // why there is no estimate
        int stopSignal = 0; // the stop signal that ended it, or 0
    };

    static constexpr int sampleCount = 6;
    // Work of one sample, in millions of pixels encoded by x264 at its
    // usual speed (12 frames of 1920x1080).
    static constexpr double sampleWork = 25;
    static constexpr double shortestSample = 0.3;
    static constexpr double longestSample = 2;
    static constexpr int timeLimitMs = 30000;

    // The input's length and pictures are those the plan listed.
    // `inputDescriptor`: the open input that `inputName` reaches, which
    // FFmpeg keeps; -1 for none.
    static Result of(const QByteArray &ffmpeg, const FfmpegTranslator::Result &plan,
                     const QByteArray &inputName, int inputDescriptor = -1);

    // The length of each sample, in seconds.
    static double sampleSeconds(const FfmpegTranslator::Result &plan, const MediaFile &input);
    // Where the samples begin; one sample of the whole input when it is
    // shorter than all of them together.
    static QList<double> sampleStarts(double inputSeconds, double sampleSeconds);
    // The bytes the output's streams will hold, from the samples of
    // `sampleSeconds` each, for an input of `inputSeconds`; and their
    // packets, for the container's part.
    struct Streams {
        double bytes = 0;
        double packets = 0;
    };
    static Streams streams(const QList<SampleStreams> &samples, double sampleSeconds,
                           double inputSeconds, const FfmpegTranslator::Result &plan);
    // A video stream's bytes, with key frames every `keyFrameDistance`
    // frames in the whole file.
    static double videoBytes(const QList<SampleStreams::Stream> &samples, double frames,
                             double keyFrameDistance);
};
