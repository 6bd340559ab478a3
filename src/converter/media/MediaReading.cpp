/*
 * Copies what libavformat holds about an opened file into a MediaFile with one MediaStream per
 * stream. Most values come straight from the codec parameters, dispositions, metadata and side
 * data, through small helpers that turn libav's "unknown" markers into empty texts, zeros or -1.
 * HDR light levels have a second source: if the stream's side data gives none, packets are read
 * and decoded until the first picture comes out. That moves the read position of the context all
 * streams share, so it is set back afterwards. The file's duration has to be set before its
 * chapters are counted against it.
 */
#include "MediaReading.h"

#include "LibavInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <memory>

namespace {

// The tags FFmpeg writes about itself, not the file's own.
const QList<QByteArray> ffmpegOwnTags = {"encoder", "major_brand", "minor_version",
                                         "compatible_brands"};

// The key matches whatever its case. The value is copied, so it outlives the dictionary; a missing
// tag gives an empty array.
QByteArray tag(const AVDictionary *metadata, const char *key) {
    const AVDictionaryEntry *entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? QByteArray(entry->value) : QByteArray();
}

// Types without a case of their own, unknown ones included, become "Data". isHdrPicture compares
// these texts, so their spelling matters.
QByteArray kindOf(AVMediaType type) {
    switch (type) {
    case AVMEDIA_TYPE_VIDEO:
        return QByteArrayLiteral("Video");
    case AVMEDIA_TYPE_AUDIO:
        return QByteArrayLiteral("Audio");
    case AVMEDIA_TYPE_SUBTITLE:
        return QByteArrayLiteral("Subtitle");
    case AVMEDIA_TYPE_ATTACHMENT:
        return QByteArrayLiteral("Attachment");
    default:
        return QByteArrayLiteral("Data");
    }
}

// FFmpeg's name of a colour value, or empty for one not given.
QByteArray colourName(const char *name, bool given) {
    // Both tests count: libav has a name even for an unspecified value, and gives null for a
    // number it does not know.
    return given && name ? QByteArray(name) : QByteArray();
}

MediaColour colourOf(const AVCodecParameters &parameters) {
    MediaColour colour;
    colour.range = colourName(av_color_range_name(parameters.color_range),
                              parameters.color_range != AVCOL_RANGE_UNSPECIFIED);
    colour.matrix = colourName(av_color_space_name(parameters.color_space),
                               parameters.color_space != AVCOL_SPC_UNSPECIFIED);
    colour.primaries = colourName(av_color_primaries_name(parameters.color_primaries),
                                  parameters.color_primaries != AVCOL_PRI_UNSPECIFIED);
    // MediaColour::isHdr compares this name with "smpte2084" and "arib-std-b67", so it decides
    // whether light levels are looked for by decoding.
    colour.transfer = colourName(av_color_transfer_name(parameters.color_trc),
                                 parameters.color_trc != AVCOL_TRC_UNSPECIFIED);
    return colour;
}

QByteArray fieldOrderOf(AVFieldOrder order) {
    switch (order) {
    case AV_FIELD_PROGRESSIVE:
        return QByteArrayLiteral("progressive");
    case AV_FIELD_TT:
        return QByteArrayLiteral("tt");
    case AV_FIELD_BB:
        return QByteArrayLiteral("bb");
    case AV_FIELD_TB:
        return QByteArrayLiteral("tb");
    case AV_FIELD_BT:
        return QByteArrayLiteral("bt");
    default:
        return {};
    }
}

// The stream's side data of this type; FFmpeg 6.1 moved it into the codec
// parameters.
const uint8_t *sideData(const AVStream &stream, AVPacketSideDataType type) {
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100)
    const AVPacketSideData *found = av_packet_side_data_get(
        stream.codecpar->coded_side_data, stream.codecpar->nb_coded_side_data, type);
    // The data still belongs to the stream: callers copy values out of it and must not free it.
    return found ? found->data : nullptr;
#else
    return av_stream_get_side_data(&stream, type, nullptr);
#endif
}

// Primaries and luminance have separate flags, so either half may be missing and then keeps its
// defaults. The fractions become plain numbers: a red x of 34000/50000 is stored as 0.68.
void takeMasteringDisplay(const AVMasteringDisplayMetadata &display, MediaLightLevels &levels) {
    if (display.has_primaries) {
        levels.hasMasteringDisplay = true;
        for (int i = 0; i < 2; ++i) {
            levels.red[i] = av_q2d(display.display_primaries[0][i]);
            levels.green[i] = av_q2d(display.display_primaries[1][i]);
            levels.blue[i] = av_q2d(display.display_primaries[2][i]);
            levels.whitePoint[i] = av_q2d(display.white_point[i]);
        }
    }
    if (display.has_luminance) {
        levels.minLuminance = av_q2d(display.min_luminance);
        levels.maxLuminance = av_q2d(display.max_luminance);
    }
}

void takeContentLight(const AVContentLightMetadata &light, MediaLightLevels &levels) {
    levels.maxContentLight = static_cast<int>(light.MaxCLL);
    levels.maxFrameAverageLight = static_cast<int>(light.MaxFALL);
}

// Either kind of side data may be absent. With neither, the result stays empty, which is what
// makes of() turn to decoding for an HDR picture.
MediaLightLevels lightLevelsOf(const AVStream &stream) {
    MediaLightLevels levels;
    if (const uint8_t *display = sideData(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA))
        takeMasteringDisplay(*reinterpret_cast<const AVMasteringDisplayMetadata *>(display),
                             levels);
    if (const uint8_t *light = sideData(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL))
        takeContentLight(*reinterpret_cast<const AVContentLightMetadata *>(light), levels);
    return levels;
}

double rotationOf(const AVStream &stream) {
    const uint8_t *matrix = sideData(stream, AV_PKT_DATA_DISPLAYMATRIX);
    if (!matrix)
        return 0;
    const double degrees = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    // A matrix that describes no turn gives NaN, taken as 0. Rounding to hundredths removes the
    // noise of fixed-point numbers: 89.9999 becomes 90.
    return std::isnan(degrees) ? 0 : std::round(degrees * 100) / 100;
}

// The average rate is preferred and the stream's base rate is the fallback. A rate such as 0/0 is
// passed over before it can be divided; 30000/1001 gives about 29.97.
double framesPerSecondOf(const AVStream &stream) {
    for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0)
            return av_q2d(rate);
    }
    return -1;
}

QByteArray channelLayoutOf(const AVCodecParameters &parameters) {
    char text[128] = {};
    // A negative result is a failure. A description too long for the buffer is cut short but still
    // ended, so the text can be used.
    if (parameters.ch_layout.nb_channels <= 0 ||
        av_channel_layout_describe(&parameters.ch_layout, text, sizeof text) < 0)
        return {};
    return QByteArray(text);
}

// libav's free functions take the address of a pointer and null it. Here that is the deleter's own
// copy, which is enough as unique_ptr has already let go.
struct CodecContextFree {
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

void takeFrameLightLevels(const AVFrame &frame, MediaLightLevels &levels) {
    if (const AVFrameSideData *display =
            av_frame_get_side_data(&frame, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA))
        takeMasteringDisplay(*reinterpret_cast<const AVMasteringDisplayMetadata *>(display->data),
                             levels);
    if (const AVFrameSideData *light =
            av_frame_get_side_data(&frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL))
        takeContentLight(*reinterpret_cast<const AVContentLightMetadata *>(light->data), levels);
}

// The light levels an HDR encoder wrote into the stream itself (HEVC's and
// AV1's own metadata), from its first decoded picture. Reads at most a few
// hundred packets, and leaves the file at its start.
MediaLightLevels decodedLightLevels(AVFormatContext &context, const AVStream &stream) {
    const AVCodec *decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    std::unique_ptr<AVCodecContext, CodecContextFree> codec(avcodec_alloc_context3(decoder));
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    MediaLightLevels levels;
    // A missing decoder or a failed allocation ends here, before any packet is read, so the file's
    // position needs no restoring.
    if (!decoder || !codec || !frame || !packet ||
        avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        return levels;
    // Decoding frames in several threads delays the output; with one thread the first picture
    // comes after fewer packets.
    codec->thread_count = 1;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return levels;
    // Counts packets of every stream, not only this one: with two sound packets to each picture,
    // 300 packets hold about 100 pictures.
    constexpr int packetLimit = 300;
    bool decoded = false;
    // The read comes last in the condition, so no further packet is fetched once a picture is out
    // or the limit is reached.
    for (int read = 0; read < packetLimit && !decoded && av_read_frame(&context, packet.get()) >= 0;
         ++read) {
        // A decoder that wants more input returns a negative code, so `decoded` stays false and
        // reading goes on; a refused packet is likewise passed over.
        if (packet->stream_index == stream.index &&
            avcodec_send_packet(codec.get(), packet.get()) >= 0)
            decoded = avcodec_receive_frame(codec.get(), frame.get()) >= 0;
        av_packet_unref(packet.get());
    }
    if (decoded)
        takeFrameLightLevels(*frame, levels);
    // Without this, the next HDR stream without light levels would start reading where this one
    // stopped.
    av_seek_frame(&context, -1, 0, AVSEEK_FLAG_BACKWARD);
    return levels;
}

bool isHdrPicture(const MediaStream &stream) {
    // Cover art is a video stream too, hence the test for pictures.
    return stream.kind == "Video" && !stream.isPicture && stream.colour.isHdr();
}

// Chapters that begin before the media's end; those after it (left behind
// by a cut made with another tool) are no part of it.
void takeChapters(const AVFormatContext &context, MediaFile &file) {
    // A chapter may end a little after the media, by rounding.
    constexpr double tolerance = 0.5;
    for (unsigned i = 0; i < context.nb_chapters; ++i) {
        const AVChapter &chapter = *context.chapters[i];
        const double timeBase = av_q2d(chapter.time_base);
        // With 60 seconds of media, a chapter from 55 to 60.4 counts and raises no flag, one from
        // 55 to 61 counts and sets it, and one starting at 60 is not counted. A negative duration
        // means unknown: every chapter counts and none is flagged.
        if (file.seconds < 0 || chapter.start * timeBase < file.seconds)
            ++file.chapters;
        if (file.seconds >= 0 && chapter.end * timeBase > file.seconds + tolerance)
            file.chaptersRunPastEnd = true;
    }
}

} // namespace

namespace MediaReading {

// Reads no packets, so the file's position stays where it was; PlaceDecoder::open uses it too.
MediaStream stream(AVFormatContext &context, AVStream &stream) {
    const AVCodecParameters &parameters = *stream.codecpar;
    MediaStream read;
    read.kind = kindOf(parameters.codec_type);
    read.codec = avcodec_get_name(parameters.codec_id);
    read.isPicture = (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    read.language = tag(stream.metadata, "language");
    if (read.language == "und")
        read.language.clear();
    read.title = tag(stream.metadata, "title");
    read.isDefault = (stream.disposition & AV_DISPOSITION_DEFAULT) != 0;
    read.isForced = (stream.disposition & AV_DISPOSITION_FORCED) != 0;
    // Whole kilobits, rounded down: 128500 gives 128, and a known rate below 1000 gives 0, while
    // -1 means unknown.
    read.kbitPerSecond = parameters.bit_rate > 0 ? parameters.bit_rate / 1000 : -1;
    read.fileName = tag(stream.metadata, "filename");
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
        read.width = parameters.width;
        read.height = parameters.height;
        const AVRational aspect = av_guess_sample_aspect_ratio(&context, &stream, nullptr);
        read.sampleAspect = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1;
        read.framesPerSecond = framesPerSecondOf(stream);
        // `format` holds a sample format for sound, so the cast is right only in this branch. An
        // unknown format has no name and leaves the text empty.
        if (const char *format = av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters.format)))
            read.pixelFormat = format;
        read.colour = colourOf(parameters);
        read.rotation = rotationOf(stream);
        read.fieldOrder = fieldOrderOf(parameters.field_order);
        read.lightLevels = lightLevelsOf(stream);
    } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
        read.sampleRate = parameters.sample_rate;
        read.channelLayout = channelLayoutOf(parameters);
    }
    return read;
}

MediaFile of(LibavInput &input) {
    AVFormatContext &context = *input.context();
    MediaFile file;
    file.isListed = true;
    file.format = context.iformat->name;
    // A duration worked out from the bit rate is only an estimate, so `seconds` is then left at
    // its default.
    const bool guessed = context.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    // The cast comes before the division to keep fractions: 90500000 microseconds give 90.5.
    if (context.duration != AV_NOPTS_VALUE && context.duration >= 0 && !guessed)
        file.seconds = static_cast<double>(context.duration) / AV_TIME_BASE;
    file.kbitPerSecond = context.bit_rate > 0 ? context.bit_rate / 1000 : -1;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        file.streams << stream(context, *context.streams[i]);
        // The reference holds only until the next stream is appended, so it must not be kept
        // beyond this round.
        MediaStream &read = file.streams.last();
        if (isHdrPicture(read) && read.lightLevels.isEmpty())
            read.lightLevels = decodedLightLevels(context, *context.streams[i]);
    }
    takeChapters(context, file);
    const AVDictionaryEntry *entry = nullptr;
    // Passing the last entry back in steps to the next one; null ends the walk.
    while ((entry = av_dict_get(context.metadata, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // Lower case lets "ENCODER" match FFmpeg's own list, and keys differing only in case are
        // listed once. Only the keys are kept, not their values.
        const QByteArray key = QByteArray(entry->key).toLower();
        if (!ffmpegOwnTags.contains(key) && !file.tags.contains(key))
            file.tags << key;
    }
    return file;
}

} // namespace MediaReading
