/*
 * Answers questions about encoders, decoders, muxers and extensions by calling the linked FFmpeg
 * libraries. Small helpers hide the two ways libavcodec lists an encoder's limits behind the same
 * four functions, whose spans encoder() copies into its details. The public lookups are also
 * gathered as function pointers in one LibraryAnswers record. answersFor() hands out that record,
 * or a copy with areTheProgram cleared, depending on whether the given program runs on these same
 * libraries.
 */
#include "LinkedFfmpeg.h"

#include "SameFfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <QByteArrayView>

#include <span>

namespace {

// libavcodec 61.13 (FFmpeg 7.1) hands out an encoder's limits through one
// call and deprecates the fields of AVCodec that held them before.
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(61, 13, 100)

template <typename Value>
std::span<const Value> supported(const AVCodec *codec, AVCodecConfig config) {
    const void *values = nullptr;
    int count = 0;
    // The call succeeds with a null list when the encoder states no limit, so an empty span stands
    // both for "no limit" and for a failed query.
    if (avcodec_get_supported_config(nullptr, codec, config, 0, &values, &count) < 0 || !values ||
        count <= 0)
        return {};
    // The span only views the library's own array: nothing is copied, and nothing may be freed.
    // Value must be the element type that belongs to config, as the cast from void cannot check
    // it.
    return {static_cast<const Value *>(values), size_t(count)};
}

std::span<const AVPixelFormat> pixelFormats(const AVCodec *codec) {
    return supported<AVPixelFormat>(codec, AV_CODEC_CONFIG_PIX_FORMAT);
}
std::span<const AVRational> frameRates(const AVCodec *codec) {
    return supported<AVRational>(codec, AV_CODEC_CONFIG_FRAME_RATE);
}
std::span<const int> sampleRates(const AVCodec *codec) {
    return supported<int>(codec, AV_CODEC_CONFIG_SAMPLE_RATE);
}
std::span<const AVChannelLayout> channelLayouts(const AVCodec *codec) {
    return supported<AVChannelLayout>(codec, AV_CODEC_CONFIG_CHANNEL_LAYOUT);
}

#else

// The values of a list that ends in the first one for which `isEnd` holds;
// no list means no limit.
template <typename Value, typename End>
std::span<const Value> untilEnd(const Value *values, End isEnd) {
    // The end marker itself is not counted. A null list is never read and gives an empty span, the
    // same result as supported() gives for no limit.
    size_t count = 0;
    while (values && !isEnd(values[count]))
        ++count;
    return {values, count};
}

std::span<const AVPixelFormat> pixelFormats(const AVCodec *codec) {
    return untilEnd(codec->pix_fmts,
                    [](AVPixelFormat format) { return format == AV_PIX_FMT_NONE; });
}
std::span<const AVRational> frameRates(const AVCodec *codec) {
    // The list ends in a rate of 0/0, so testing the numerator is enough.
    return untilEnd(codec->supported_framerates, [](AVRational rate) { return rate.num == 0; });
}
std::span<const int> sampleRates(const AVCodec *codec) {
    return untilEnd(codec->supported_samplerates, [](int rate) { return rate == 0; });
}
std::span<const AVChannelLayout> channelLayouts(const AVCodec *codec) {
    return untilEnd(codec->ch_layouts,
                    [](const AVChannelLayout &layout) { return layout.nb_channels == 0; });
}

#endif

// As FFmpeg reads "-c NAME": an encoder's name, or else a codec's name.
const AVCodec *encoderFor(const QByteArray &name) {
    // The encoder's own name must be tried first, as a name may be both an encoder's and a
    // codec's.
    if (const AVCodec *encoder = avcodec_find_encoder_by_name(name.constData()))
        return encoder;
    const AVCodecDescriptor *codec = avcodec_descriptor_get_by_name(name.constData());
    // Null both for an unknown name and for a codec that FFmpeg knows but has no encoder for;
    // encoder() reports either as Absent.
    return codec ? avcodec_find_encoder(codec->id) : nullptr;
}

QString codecName(AVCodecID id) {
    // A muxer without a default codec for a kind of stream has AV_CODEC_ID_NONE there; it becomes
    // empty text, which MuxerDetails takes to mean that the format holds no such stream.
    const AVCodecDescriptor *codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_descriptor_get(id);
    return codec ? QString::fromLatin1(codec->name) : QString();
}

} // namespace

namespace LinkedFfmpeg {

EncoderDetails encoder(const QString &name) {
    EncoderDetails details;
    // The UTF-8 copy of the name lives only until the end of this statement. The AVCodec found is
    // the library's own static data, so the pointer outlasts it and is not freed.
    const AVCodec *encoder = encoderFor(name.toUtf8());
    if (!encoder) {
        details.presence = EncoderDetails::Presence::Absent;
        return details;
    }
    details.presence = EncoderDetails::Presence::Present;
    details.experimental = (encoder->capabilities & AV_CODEC_CAP_EXPERIMENTAL) != 0;
    for (const AVPixelFormat format : pixelFormats(encoder)) {
        // av_get_pix_fmt_name() returns null for a format it does not know, and such an entry is
        // left out.
        if (const char *formatName = av_get_pix_fmt_name(format))
            details.pixelFormats << QString::fromLatin1(formatName);
    }
    for (const AVRational rate : frameRates(encoder)) {
        if (const FrameRate frameRate{rate.num, rate.den}; frameRate.isValid())
            details.frameRates << frameRate;
    }
    for (const int rate : sampleRates(encoder))
        details.sampleRates << rate;
    // Only the number of channels is kept, so different layouts of six channels, such as 5.1 and
    // 5.1(side), both add 6.
    for (const AVChannelLayout &layout : channelLayouts(encoder))
        details.channelCounts.insert(layout.nb_channels);
    return details;
}

bool hasDecoder(const QString &name) {
    return avcodec_find_decoder_by_name(name.toUtf8().constData()) != nullptr;
}

MuxerDetails muxer(const QString &name) {
    MuxerDetails details;
    // With no file name or MIME type given, the format is matched by its short name alone.
    const AVOutputFormat *format = av_guess_format(name.toUtf8().constData(), nullptr, nullptr);
    if (!format)
        return details;
    details.present = true;
    // FFmpeg marks a bare stream of one codec only in its description.
    details.raw = format->long_name && QByteArrayView(format->long_name).startsWith("raw ");
    // A muxer may have no extensions at all: the null pointer becomes an empty string, and
    // SkipEmptyParts turns that into an empty list instead of a list with one empty entry.
    details.extensions = QString::fromLatin1(format->extensions).split(u',', Qt::SkipEmptyParts);
    details.defaultVideoCodec = codecName(format->video_codec);
    details.defaultAudioCodec = codecName(format->audio_codec);
    return details;
}

FormatProbe format(const QString &extension) {
    FormatProbe probe;
    // The format goes by the name's extension alone, as for FFmpeg's output.
    const QByteArray name = "probe." + extension.toUtf8();
    // Null here means that no muxer claims the extension, so the answer is Unwritable.
    const AVOutputFormat *format = av_guess_format(nullptr, name.constData(), nullptr);
    probe.answer = format ? FormatProbe::Answer::Writable : FormatProbe::Answer::Unwritable;
    if (format)
        probe.muxer = QString::fromLatin1(format->name);
    return probe;
}

const FfmpegCapabilities::LibraryAnswers &answers() {
    static const FfmpegCapabilities::LibraryAnswers linked{true, &encoder, &hasDecoder, &muxer,
                                                           &format};
    return linked;
}

const FfmpegCapabilities::LibraryAnswers &answersFor(const QByteArray &ffmpeg) {
    static const FfmpegCapabilities::LibraryAnswers beside = [] {
        // The flag is cleared on a copy, because answers() returns one shared record that must
        // keep its own value.
        FfmpegCapabilities::LibraryAnswers shared = answers();
        shared.areTheProgram = false;
        return shared;
    }();
    // Checked at each call, since the result depends on the program; both records are static, so
    // the returned reference stays valid.
    return SameFfmpegLibraries::usedBy(ffmpeg) ? answers() : beside;
}

} // namespace LinkedFfmpeg
