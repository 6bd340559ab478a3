#include "PlaceDecoder.h"

#include "MediaReading.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace {

bool isPlayed(const MediaStream &stream) {
    return (stream.kind == "Video" && !stream.isPicture) || stream.kind == "Audio";
}

double secondsOf(int64_t duration, AVRational timeBase) {
    return double(duration) * av_q2d(timeBase);
}

// The longest of the picture and sound streams, where the file gives their
// lengths: an MP4's chapter track runs on to the last chapter's end, and
// the file's own duration with it. Matroska gives no stream's length, and
// its duration is that of its media.
double mediaSeconds(const AVFormatContext *context, const MediaFile &file) {
    if (context->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return -1;
    double longest = -1;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (isPlayed(file.streams.at(i)) && stream->duration != AV_NOPTS_VALUE)
            longest = std::max(longest, secondsOf(stream->duration, stream->time_base));
    }
    if (longest >= 0)
        return longest;
    return context->duration == AV_NOPTS_VALUE ? -1 : secondsOf(context->duration, AV_TIME_BASE_Q);
}

bool isWhole(const AVFrame *frame) {
    return frame->decode_error_flags == 0 && (frame->flags & AV_FRAME_FLAG_CORRUPT) == 0;
}

struct PacketDeleter {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

} // namespace

struct PlaceDecoder::Decoder {
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    bool lacking = false; // no decoder for the codec in this build
    bool opened = false;

    ~Decoder() {
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
};

bool PlaceDecoder::Place::readAny() const {
    return std::any_of(streams.cbegin(), streams.cend(),
                       [](const Outcome &outcome) { return outcome.packets > 0; });
}

namespace {

// A place need not be met to the frame: the fast seek of formats without an
// index (MP3 by its size) keeps them from reading the whole file up to it.
LibavInput::Limits seekingFast(LibavInput::Limits limits) {
    limits.options.append({QByteArray("fflags"), QByteArray("+fastseek")});
    return limits;
}

} // namespace

PlaceDecoder::PlaceDecoder(const QByteArray &path, LibavInput::Limits limits)
    : m_input(path, seekingFast(std::move(limits))) {}

PlaceDecoder::~PlaceDecoder() = default;

bool PlaceDecoder::open() {
    if (!m_input.findStreamInfo()) {
        m_error = m_input.error();
        return false;
    }
    AVFormatContext *context = m_input.context();
    m_file.isListed = true;
    m_file.format = context->iformat->name;
    for (unsigned i = 0; i < context->nb_streams; ++i)
        m_file.streams << MediaReading::stream(*context, *context->streams[i]);
    m_file.seconds = mediaSeconds(context, m_file);
    m_file.chapters = int(context->nb_chapters);
    openDecoders();
    return true;
}

// Streams that are not decoded are not read either.
void PlaceDecoder::openDecoders() {
    AVFormatContext *context = m_input.context();
    m_decoders.resize(context->nb_streams);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        if (!isPlayed(m_file.streams.at(i))) {
            stream->discard = AVDISCARD_ALL;
            continue;
        }
        auto decoder = std::make_unique<Decoder>();
        const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
        decoder->lacking = !codec && stream->codecpar->codec_id != AV_CODEC_ID_NONE;
        decoder->context = avcodec_alloc_context3(codec);
        decoder->frame = av_frame_alloc();
        if (codec && decoder->context && decoder->frame &&
            avcodec_parameters_to_context(decoder->context, stream->codecpar) >= 0) {
            decoder->context->thread_count = 1;
            decoder->context->pkt_timebase = stream->time_base;
            decoder->opened = avcodec_open2(decoder->context, codec, nullptr) >= 0;
        }
        m_decoders[i] = std::move(decoder);
    }
}

QByteArray PlaceDecoder::errorText() const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(m_error, text, sizeof text);
    return text;
}

bool PlaceDecoder::lacksDecoder(int stream) const {
    const auto &decoder = m_decoders.at(size_t(stream));
    return decoder && decoder->lacking;
}

PlaceDecoder::Place PlaceDecoder::decodeFromStart() {
    return decode(std::nullopt, Reach::FirstFrames);
}

PlaceDecoder::Place PlaceDecoder::decodeAt(double seconds) {
    return decode(seconds, Reach::FirstFrames);
}

PlaceDecoder::Place PlaceDecoder::decodeToEnd(double seconds) {
    return decode(seconds, Reach::End);
}

// Back to the key frame at or before the time, in every stream.
bool PlaceDecoder::seek(double seconds) {
    AVFormatContext *context = m_input.context();
    const int64_t start = context->start_time == AV_NOPTS_VALUE ? 0 : context->start_time;
    const int64_t target = start + int64_t(std::max(0.0, seconds) * AV_TIME_BASE);
    if (av_seek_frame(context, -1, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    for (const auto &decoder : m_decoders) {
        if (decoder && decoder->opened)
            avcodec_flush_buffers(decoder->context);
    }
    return true;
}

bool PlaceDecoder::isPending(int stream, const Place &place) const {
    const auto &decoder = m_decoders.at(size_t(stream));
    return decoder && decoder->opened && !place.streams.at(stream).gaveFrame;
}

bool PlaceDecoder::anyPending(const Place &place) const {
    for (int i = 0; i < int(place.streams.size()); ++i) {
        if (isPending(i, place))
            return true;
    }
    return false;
}

double PlaceDecoder::timeOf(const AVPacket *packet) const {
    const AVFormatContext *context = m_input.context();
    const AVStream *stream = context->streams[packet->stream_index];
    const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (time == AV_NOPTS_VALUE)
        return -1;
    const double start =
        context->start_time == AV_NOPTS_VALUE ? 0 : secondsOf(context->start_time, AV_TIME_BASE_Q);
    return secondsOf(time, stream->time_base) - start;
}

// Reads on until every stream decoded has given a whole frame. A partial
// packet where a seek lands (an MP2 frame cut by the pack it starts in) is
// refused by its decoder; the next ones decode, so reading goes on after a
// refusal.
PlaceDecoder::Place PlaceDecoder::decode(std::optional<double> seekTo, Reach reach) {
    AVFormatContext *context = m_input.context();
    Place place;
    place.streams.resize(context->nb_streams);
    for (qsizetype i = 0; i < place.streams.size(); ++i) {
        const auto &decoder = m_decoders.at(size_t(i));
        place.streams[i].failed = decoder && !decoder->opened && !decoder->lacking;
    }
    place.reached = !seekTo || seek(*seekTo);
    if (!place.reached)
        return place;
    const std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    // By stream, the time of its last packet: the first ones after a seek
    // may carry times that make no sense (an Ogg page's), and their
    // lengths too, so that a frame's length is left out.
    std::vector<double> ends(context->nb_streams, -1);
    for (int read = 0; read < maxPacketsPerPlace && (reach == Reach::End || anyPending(place)) &&
                       !m_input.interruptedNow();
         ++read) {
        if (av_read_frame(context, packet.get()) < 0) {
            // At the end, or where the file is cut short or damaged: what
            // the decoders hold back comes out now.
            for (int i = 0; i < int(context->nb_streams); ++i) {
                if (isPending(i, place))
                    feed(i, nullptr, place.streams[i]);
            }
            if (reach == Reach::End)
                place.endSeconds = *std::max_element(ends.cbegin(), ends.cend());
            break;
        }
        const int stream = packet->stream_index;
        if (const double time = timeOf(packet.get()); m_decoders.at(size_t(stream)) && time >= 0)
            ends.at(size_t(stream)) = time;
        if (isPending(stream, place)) {
            ++place.streams[stream].packets;
            feed(stream, packet.get(), place.streams[stream]);
        }
        av_packet_unref(packet.get());
    }
    return place;
}

// Gives the decoder the packet (null: the end) and takes what it gives.
void PlaceDecoder::feed(int stream, const AVPacket *packet, Outcome &outcome) {
    Decoder &decoder = *m_decoders.at(size_t(stream));
    if (avcodec_send_packet(decoder.context, packet) < 0) {
        outcome.failed = true;
        return;
    }
    for (;;) {
        const int received = avcodec_receive_frame(decoder.context, decoder.frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        if (received < 0) {
            outcome.failed = true;
            return;
        }
        const bool whole = isWhole(decoder.frame);
        av_frame_unref(decoder.frame);
        if (!whole) {
            outcome.failed = true;
            continue;
        }
        outcome.gaveFrame = true;
        return;
    }
}
