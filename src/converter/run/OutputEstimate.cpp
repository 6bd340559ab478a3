/*
 * Estimates a conversion's size and running time by encoding short stretches of the input and
 * scaling up the result. OutputEstimate::of() settles the sample length and the starts, sets up
 * one FFmpeg run for each start before it waits for the first, and has SampleStreams::parse() turn
 * the packet lists into sizes. streams() scales these to the whole input, with videoBytes()
 * weighing key frames against the rest, and the container's overhead comes on top. The time is
 * taken from the wall clock around the overlapping runs, so the starting loop and the waiting loop
 * must stay separate.
 */
#include "OutputEstimate.h"

#include "EncodingRuns.h"
#include "capabilities/PictureSize.h"
#include "fit/ContainerOverhead.h"
#include "fit/RateFloor.h"
#include "process/ChildProcess.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Stream = SampleStreams::Stream;

// The bound given for one sample's packet list; six samples together ask for at most 24 MiB.
constexpr qsizetype mostSampleText = 4 * 1024 * 1024;
// Starting FFmpeg, opening the input and the encoders, and the check of the
// written file: what a conversion costs besides its frames.
constexpr double startSeconds = 0.25;
// Added once, after the scaling by speed and passes, so even a tiny input is estimated at more
// than half a second.
constexpr double settledSeconds = 0.5;

// How much work an encoder does for a pixel, against x264 at its usual speed.
double encoderWork(const QString &encoder) {
    static const QHash<QString, double> work = {
        {u"libx264"_s, 1},     {u"libx265"_s, 3}, {u"libvpx-vp9"_s, 2}, {u"libaom-av1"_s, 3},
        {u"libsvtav1"_s, 1.5}, {u"libvpx"_s, 1},  {u"copy"_s, 0.02},
    };
    // An encoder outside the table counts as light work, which makes its samples longer.
    return work.value(encoder, 0.15);
}

// Key frames come this many frames apart unless a scene changes: the
// command line's -g, the encoder's own distance, or FFmpeg's 12.
double keyFrameDistance(const FfmpegTranslator::Result &plan) {
    // Text that is no number converts to 0 and so falls through to the table, as a distance of 0
    // does.
    const double given = plan.optionValue(u"-g"_s).toDouble();
    if (given > 0)
        return given;
    static const QHash<QString, double> distance = {
        {u"libx264"_s, 250}, {u"libx265"_s, 250},    {u"libvpx-vp9"_s, 128},
        {u"libvpx"_s, 128},  {u"libaom-av1"_s, 300}, {u"libsvtav1"_s, 160},
    };
    return distance.value(plan.videoEncoder, 12);
}

// The picture the output has, by the command line's size, the size limit's
// step-down or the input's own.
double outputPixels(const FfmpegTranslator::Result &plan, const MediaFile &input) {
    const PictureSize fixed = PictureSize::parse(plan.optionValue(u"-s"_s));
    if (fixed.isValid())
        return double(fixed.width) * fixed.height;
    const QList<MediaStream> pictures = input.of("Video");
    if (pictures.isEmpty())
        return 0;
    // At least 1, since the shorter side divides below.
    const double width = std::max(1, pictures.first().width);
    const double height = std::max(1, pictures.first().height);
    const int side = plan.budget.shortSide();
    // The shorter side is brought to the budget's and the longer one follows: 1920x1080 with a
    // short side of 720 scales by 2/3, giving 921600 pixels, as 1280x720 has.
    const double scale = side > 0 ? side / std::min(width, height) : 1;
    return width * height * scale * scale;
}

// The fallback of 30 keeps the division in sampleSeconds() finite when the plan yields no rate.
double outputFrameRate(const FfmpegTranslator::Result &plan, const MediaFile &input) {
    const double rate = plan.frameRate(input);
    return rate > 0 ? rate : 30;
}

// The rate a stream is encoded at, in kbit/s; 0 when it follows a quality.
double fixedKbit(const FfmpegTranslator::Result &plan, const QString &rateOption,
                 const QStringList &qualityOptions) {
    // A quality option outweighs a rate given beside it: the stream then counts as following
    // quality.
    for (const QString &quality : qualityOptions) {
        if (plan.options.contains(quality))
            return 0;
    }
    return RateFloor::kilobits(plan.optionValue(rateOption));
}

// An empty list gives 0, so videoBytes() can multiply by it without a check.
double mean(const QList<qint64> &values) {
    return values.isEmpty() ? 0
                            : double(std::accumulate(values.cbegin(), values.cend(), qint64(0))) /
                                  double(values.size());
}

// A first frame after the key frame that is far larger than the rest
// (the picture's detail arriving) is not what the rest of the file has.
QList<qint64> steadyFrames(QList<qint64> sizes) {
    // With fewer than five frames the median says too little to call one an outlier. Otherwise at
    // most one is dropped: of 900, 100, 110, 90 and 100 the median is 100, and 900 is over 300, so
    // it goes.
    if (sizes.size() < 5)
        return sizes;
    QList<qint64> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    const qint64 median = sorted.at(sorted.size() / 2);
    const auto largest = std::max_element(sizes.begin(), sizes.end());
    if (*largest > 3 * median)
        sizes.erase(largest);
    return sizes;
}

// The sample's streams of one number, across the samples.
QList<Stream> streamAcross(const QList<SampleStreams> &samples, qsizetype number) {
    // A sample that lacks the stream is passed over, so the result can be shorter than the list of
    // samples.
    QList<Stream> found;
    for (const SampleStreams &sample : samples) {
        if (number < sample.streams.size())
            found << sample.streams.at(number);
    }
    return found;
}

// The arguments of the runs, which differ only in their time options. Those stand before -i, where
// FFmpeg applies them to the input: it seeks there and reads just that stretch instead of decoding
// from the beginning.
struct Sampler {
    QByteArray ffmpeg;
    QList<QByteArray> before; // FFmpeg's options up to the input's time
    QList<QByteArray> after;  // from the input on

    QList<QByteArray> arguments(double start, double seconds) const {
        return before +
               QList<QByteArray>{"-ss", QByteArray::number(start, 'f', 3), "-t",
                                 QByteArray::number(seconds, 'f', 3)} +
               after;
    }
};

} // namespace

// Divides the work budget by the work of one frame. A 1920x1080 picture is 2.07 million pixels, so
// libx264 gets about 12 frames, or 0.48 s at 25 frames a second; libx265 gets about 4, or 0.16 s,
// which is raised to shortestSample. Without a picture the longest sample is taken.
double OutputEstimate::sampleSeconds(const FfmpegTranslator::Result &plan, const MediaFile &input) {
    const double pixels = outputPixels(plan, input);
    if (pixels <= 0)
        return longestSample;
    const double frames = sampleWork / (pixels / 1e6 * encoderWork(plan.videoEncoder));
    return std::clamp(frames / outputFrameRate(plan, input), shortestSample, longestSample);
}

// Centres one sample in each of six equal parts: 60 s with samples of 0.5 s gives 4.75, 14.75 and
// so on to 54.75. The first check leaves each part longer than a sample, so no start is negative,
// no sample runs past the end and none overlap.
QList<double> OutputEstimate::sampleStarts(double inputSeconds, double sampleSeconds) {
    if (inputSeconds <= sampleCount * sampleSeconds)
        return {0};
    QList<double> starts;
    for (int i = 0; i < sampleCount; ++i)
        starts << inputSeconds * (i + 0.5) / sampleCount - sampleSeconds / 2;
    return starts;
}

// A short sample holds far more key frames for its length than the file will, so plain scaling
// would overstate the size. Sizes are averaged by kind and weighted anew: 1500 frames at a
// distance of 250 make 6 key frames and 1494 others.
double OutputEstimate::videoBytes(const QList<Stream> &samples, double frames,
                                  double keyFrameDistance) {
    QList<qint64> keys;
    QList<qint64> others;
    for (const Stream &sample : samples) {
        keys << sample.keySizes;
        // Trimmed sample by sample, because each one has its own first frame after a key frame.
        others << steadyFrames(sample.otherSizes);
    }
    const double sampled = double(keys.size() + others.size());
    if (sampled <= 0)
        return 0;
    // Key frames as close as the samples show them: the samples are what
    // the file is made of.
    if (others.isEmpty() || keys.size() >= 2 * samples.size()) {
        qint64 all = 0;
        for (const Stream &sample : samples)
            all += sample.bytes();
        return double(all) / sampled * frames;
    }
    // At least one key frame, even when the output is shorter than the distance.
    const double keyFrames = std::clamp(frames / keyFrameDistance, 1.0, frames);
    return keyFrames * mean(keys) + (frames - keyFrames) * mean(others);
}

// Works stream by stream, matching them by number across the samples. `sampleSeconds` must be the
// length really converted, as the scale rests on it: six samples of 0.5 s for a 60 s input give
// 20, one sample of the whole input gives 1.
OutputEstimate::Streams OutputEstimate::streams(const QList<SampleStreams> &samples,
                                                double sampleSeconds, double inputSeconds,
                                                const FfmpegTranslator::Result &plan) {
    Streams total;
    if (samples.isEmpty())
        return total;
    const double sampled = sampleSeconds * double(samples.size());
    const double scale = inputSeconds / sampled;
    const double videoKbit = fixedKbit(plan, u"-b:v"_s, {u"-crf"_s, u"-q:v"_s, u"-qscale:v"_s});
    const double soundKbit = fixedKbit(plan, u"-b:a"_s, {u"-q:a"_s});
    // The largest count, so that a stream missing from some samples is still met.
    qsizetype count = 0;
    for (const SampleStreams &sample : samples)
        count = std::max(count, sample.streams.size());
    for (qsizetype number = 0; number < count; ++number) {
        const QList<Stream> across = streamAcross(samples, number);
        double packets = 0;
        double bytes = 0;
        for (const Stream &stream : across) {
            packets += double(stream.packets());
            bytes += double(stream.bytes());
        }
        const QByteArray kind = across.isEmpty() ? QByteArray() : across.first().kind;
        // A cover picture comes once, whatever the length.
        const bool once = kind == "video" && packets <= double(across.size()) && scale > 1;
        // Adds the average over the samples as a single packet, past the scaling and the rate
        // below. At scale 1 the sample is the whole input, so its packets already count as they
        // are.
        if (once) {
            total.bytes += bytes / double(across.size());
            total.packets += 1;
            continue;
        }
        total.packets += packets * scale;
        const double sampledBytes =
            kind == "video" ? videoBytes(across, packets * scale, keyFrameDistance(plan))
                            : bytes * scale;
        // An encoder given a rate keeps to it unless the picture needs less
        // than its finest quantiser gives (a still, a slide show): then the
        // samples show the smaller size.
        const double kbit = kind == "video" ? videoKbit : kind == "audio" ? soundKbit : 0;
        // 128 kbit/s over 60 s allows 960000 bytes; the samples can lower that figure but not
        // raise it.
        total.bytes +=
            kbit > 0 ? std::min(kbit * 1000 / 8 * inputSeconds, sampledBytes) : sampledBytes;
    }
    return total;
}

// Bytes and seconds stay -1 on each early return, with `problem` or `stopSignal` telling why.
OutputEstimate::Result OutputEstimate::of(const QByteArray &ffmpeg,
                                          const FfmpegTranslator::Result &plan,
                                          const QByteArray &inputName, int inputDescriptor) {
    const MediaFile &input = plan.listing;
    Result result;
    if (!input.isListed || input.seconds <= 0) {
        result.problem = "its length is unknown";
        return result;
    }
    Sampler sampler{ffmpeg, {"-nostdin", "-v", "error"}, {"-i", inputName}};
    for (const QString &option : plan.inputOptions)
        sampler.before << option.toUtf8();
    for (const QString &option : plan.options)
        sampler.after << option.toUtf8();
    // Lists the packets on standard output, so no output file is made. It follows the plan's
    // options so that this format takes effect over an earlier -f.
    sampler.after << "-f"
                  << "framecrc"
                  << "-";

    const double length = sampleSeconds(plan, input);
    const QList<double> starts = sampleStarts(input.seconds, length);
    // A single start means the input is converted whole, however long `length` is.
    const double seconds = starts.size() == 1 ? input.seconds : length;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<ChildProcess>> runs;
    // Sized before the runs begin: each collects into its own element, which growing the vector
    // would move.
    std::vector<QByteArray> texts(starts.size());
    for (qsizetype i = 0; i < starts.size(); ++i) {
        ChildProcess::Run how;
        how.capture = ChildProcess::Capture::StandardOutput;
        how.onOutput = ChildProcess::collectInto(texts[i], mostSampleText);
        how.stopGraceMs = 0;
        how.timeLimitMs = timeLimitMs;
        how.passedDescriptors = {inputDescriptor};
        runs.push_back(std::make_unique<ChildProcess>(
            ffmpeg, sampler.arguments(starts.at(i), seconds), std::move(how)));
    }
    QList<SampleStreams> samples;
    for (qsizetype i = 0; i < qsizetype(runs.size()); ++i) {
        const ChildProcess::Ending ending = runs[i]->wait();
        // Checked before the failures, so that a stop is not reported as a sample FFmpeg could not
        // convert.
        if (ending.stopSignal) {
            result.stopSignal = ending.stopSignal;
            return result;
        }
        // One failed sample gives up the whole estimate, since the scaling counts on equal
        // samples.
        if (!ending.started || ending.status != 0 || ending.timedOut || ending.cutShort) {
            result.problem = ending.timedOut ? "FFmpeg took too long to convert a sample"
                                             : "FFmpeg could not convert a sample of it";
            return result;
        }
        samples << SampleStreams::parse(texts[i]);
    }
    const double wall = double(clock.elapsed()) / 1000;
    const Streams streams = OutputEstimate::streams(samples, seconds, input.seconds, plan);
    // Under a size limit with a budget, the budget's aim, capped by the limit, replaces the size
    // found from the samples.
    result.bytes = plan.maxBytes > 0 && plan.budget.expectedBytes() > 0
                       ? std::min(plan.budget.expectedBytes(), plan.maxBytes)
                       : qint64(streams.bytes + ContainerOverhead::of(plan.container.muxer())
                                                    .bytes(streams.bytes, streams.packets));
    // Input seconds converted per second of waiting. Six samples of 0.5 s in 1.75 s, less the
    // start, give a speed of 2, so 60 s take 30 s in one pass. The floor of 0.05 keeps the divisor
    // positive when the runs end sooner than startSeconds.
    const double speed = seconds * double(samples.size()) / std::max(wall - startSeconds, 0.05);
    const double work = EncodingRuns::encodesTwice(plan) ? 1 + EncodingRuns::firstPassWork : 1;
    result.seconds = input.seconds / speed * work + settledSeconds;
    return result;
}
