#include "SizedTranslation.h"

#include "ByteSize.h"
#include "ContractCommandLine.h"
#include "ConverterContract.h"
#include "FfmpegUrl.h"
#include "capabilities/EncoderDetails.h"
#include "capabilities/FfmpegCapabilities.h"
#include "fit/EncoderThreads.h"
#include "fit/RateFloor.h"

using namespace Qt::StringLiterals;

namespace {

QString maxSizeName() {
    return QString::fromLatin1(ConverterContract::maxSizeOption).mid(1);
}

FfmpegTranslator::Result refused(const QString &why) {
    FfmpegTranslator::Result result;
    result.refusal = why;
    return result;
}

// The encoder FFmpeg picks for the container when the line names none.
QString chosenVideoEncoder(const FfmpegTranslator::Result &plain,
                           FfmpegCapabilities &capabilities) {
    return plain.videoEncoder.isEmpty() ? plain.container.defaultVideoEncoder(capabilities)
                                        : plain.videoEncoder;
}

// The channels the sound's layout holds; two when it says nothing known.
int channelCount(const MediaStream &sound) {
    const int channels = EncoderDetails::channelsOfLayout(QString::fromLatin1(sound.channelLayout));
    return channels > 0 ? channels : 2;
}

// Shorter side first: the step-down keeps the picture's orientation, and
// -2 keeps its shape with an even longer side.
QString stepDownFilter(int shortSide) {
    return u"scale=w='if(gt(iw,ih),-2,%1)':h='if(gt(iw,ih),%1,-2)'"_s.arg(shortSide);
}

SizeBudget::Request requestFor(const ContractCommandLine &line, const MediaFile &input,
                               const FfmpegTranslator::Result &plain, const QString &encoder,
                               qint64 maxBytes) {
    SizeBudget::Request request;
    request.maxBytes = maxBytes;
    request.seconds = input.seconds;
    request.codecFactor = SizeBudget::codecFactor(encoder);
    request.overhead = ContainerOverhead::of(plain.container.muxer());
    request.fixedSize = PictureSize::parse(line.value(u"s"_s));
    request.fixedFrameRate = FrameRate::parse(line.value(u"r"_s)).value();
    const QList<MediaStream> pictures = input.of("Video");
    if (!pictures.isEmpty() && !plain.container.isAudioOnly()) {
        request.picture = {pictures.first().width, pictures.first().height};
        request.framesPerSecond = pictures.first().framesPerSecond;
    }
    const QList<MediaStream> sounds = input.of("Audio");
    if (!sounds.isEmpty() && !plain.container.isVideoOnly()) {
        request.hasSound = true;
        request.channels =
            line.has(u"ac"_s) ? line.value(u"ac"_s).toInt() : channelCount(sounds.first());
        request.askedSoundKbit =
            int(RateFloor::kilobits(FfmpegTranslator::legacyRate(line.value(u"ab"_s))));
        // At least the one sound a plan without maps of its own keeps.
        const QList<int> kept = plain.soundTracks.isEmpty() ? QList<int>{0} : plain.soundTracks;
        request.soundTracks = int(kept.size());
        if (plain.audioEncoder == u"copy"_s) {
            for (const int track : kept) {
                const MediaStream &sound = sounds.value(track, sounds.first());
                request.copiedSoundKbit +=
                    int(sound.kbitPerSecond > 0 ? sound.kbitPerSecond : SizeBudget::usualSoundKbit);
            }
        }
    }
    return request;
}

// The line the budget gives: its rates in place of the line's rates and
// quality, and its channels where it changes them.
ContractCommandLine sizedLine(const ContractCommandLine &line, const SizeBudget &budget,
                              const QString &encoder, const QString &audioEncoder) {
    ContractCommandLine sized = line.without(maxSizeName())
                                    .without(u"qscale"_s)
                                    .without(u"sameq"_s)
                                    .with(u"vcodec"_s, encoder)
                                    .with(u"b"_s, u"%1k"_s.arg(budget.videoKbit()));
    if (budget.soundKbit() > 0 && audioEncoder != u"copy"_s)
        sized = sized.with(u"ab"_s, u"%1k"_s.arg(budget.soundKbit()));
    if (budget.channels() > 0)
        sized = sized.with(u"ac"_s, QString::number(budget.channels()));
    return sized;
}

// How many frames the output's picture holds; 0 when unknown.
double framesWritten(const FfmpegTranslator::Result &sized, const MediaFile &input,
                     const SizeBudget &budget) {
    const double rate =
        budget.frameRateLimit() > 0 ? budget.frameRateLimit() : sized.frameRate(input);
    return input.seconds > 0 ? rate * input.seconds : 0;
}

QString planNotice(const SizeBudget &budget, qint64 maxBytes, const QString &encoder) {
    QString notice = u"To fit in %1: video at %2 kbit/s"_s.arg(ByteSize::shown(maxBytes))
                         .arg(budget.videoKbit());
    if (budget.shortSide() > 0)
        notice += u", %1 lines high"_s.arg(budget.shortSide());
    if (budget.frameRateLimit() > 0)
        notice += u", %1 frames a second"_s.arg(budget.frameRateLimit());
    if (budget.soundKbit() > 0)
        notice += u", sound at %1 kbit/s%2"_s.arg(budget.soundKbit())
                      .arg(budget.channels() == 1 ? u" in mono"_s : QString());
    if (SizedTranslation::encodesInTwoPasses(encoder))
        notice += u", in two passes"_s;
    return notice;
}

} // namespace

bool SizedTranslation::applies(const ContractCommandLine &line) {
    return line.has(maxSizeName());
}

bool SizedTranslation::encodesInTwoPasses(const QString &encoder) {
    // The encoders that keep FFmpeg's pass statistics, and x265, which
    // writes its own. FFmpeg's own MPEG-family encoders are left out: given
    // a rate their largest quantiser cannot reach, their second pass fails
    // (FFmpeg 5.1 even crashes), where a single pass only goes over, which
    // the size check then corrects.
    static const QStringList twoPass = {u"libx264"_s,    u"libx265"_s,    u"libvpx"_s,
                                        u"libvpx-vp9"_s, u"libaom-av1"_s, u"libtheora"_s};
    return twoPass.contains(encoder);
}

FfmpegTranslator::Result SizedTranslation::translate(const ContractCommandLine &line,
                                                     FfmpegCapabilities &capabilities,
                                                     const MediaFile &input,
                                                     const QByteArray &given) {
    const std::optional<qint64> maxBytes = ByteSize::parse(line.value(maxSizeName()));
    if (!maxBytes)
        return refused(u"%1 takes the largest size of the output file, such as 25M or 8Mi, "
                       u"not \"%2\""_s.arg(QString::fromLatin1(ConverterContract::maxSizeOption),
                                           line.value(maxSizeName())));
    const FfmpegTranslator::Result plain =
        FfmpegTranslator::translate(line.without(maxSizeName()), capabilities, input);
    if (!plain.refusal.isEmpty())
        return plain;
    const QString name = FfmpegUrl::fileName(given);
    const QString size = ByteSize::shown(*maxBytes);
    if (plain.container.isAudioOnly())
        return refused(u"%1 files hold sound only, and a size limit such as %2 is met by the "
                       u"picture's rate. Choose a video format, such as MP4."_s.arg(
                           plain.container.label(), size));
    const QString encoder = chosenVideoEncoder(plain, capabilities);
    if (encoder == u"copy"_s)
        return refused(u"The video is copied as it is, so its size cannot be made to fit in %1. "
                       u"Choose a codec to encode it, such as libx264."_s.arg(size));
    if (input.isListed && input.seconds <= 0)
        return refused(
            u"The length of %1 is unknown, so it cannot be made to fit in %2."_s.arg(name, size));
    // A stream cannot be listed, and FFmpeg may not read a file it could
    // not list: the run says why, and its size is checked all the same.
    if (!input.isListed) {
        FfmpegTranslator::Result unplanned = plain;
        unplanned.maxBytes = *maxBytes;
        return unplanned;
    }
    const SizeBudget budget = SizeBudget::plan(requestFor(line, input, plain, encoder, *maxBytes));
    if (budget.isRefused())
        return refused(budget.refusal());
    // A filter, not -r, limits the frame rate: both passes then encode the
    // very same frames, whatever each output keeps of them.
    QStringList filters;
    if (budget.frameRateLimit() > 0)
        filters << u"fps=%1"_s.arg(budget.frameRateLimit());
    if (budget.shortSide() > 0)
        filters << stepDownFilter(budget.shortSide());
    FfmpegTranslator::Result sized = FfmpegTranslator::translate(
        sizedLine(line, budget, encoder, plain.audioEncoder), capabilities, input, filters);
    if (!sized.refusal.isEmpty())
        return sized;
    if (const int threads = EncoderThreads::forRate(encoder, framesWritten(sized, input, budget)))
        sized.options << u"-threads"_s << QString::number(threads);
    sized.maxBytes = *maxBytes;
    sized.budget = budget;
    sized.notices.prepend(planNotice(budget, *maxBytes, encoder));
    return sized;
}
