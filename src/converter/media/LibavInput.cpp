/*
 * Opens a media file through libavformat within set limits of protocols, formats, streams and
 * time. The constructor does the opening, findStreamInfo then reads the stream parameters, and the
 * destructor closes the file. A failure leaves its code in m_error, and without a context
 * findStreamInfo returns false at once. probe needs no object: it opens the path by itself, with
 * its own deadline, only to learn the format.
 */
#include "LibavInput.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace {

struct DeadlineOnly {
    QDeadlineTimer deadline;
};

// probe has no LibavInput to hand to FFmpeg, so its deadline travels in this small struct. A
// result other than 0 makes FFmpeg give up the wait.
int deadlinePassed(void *opaque) {
    return static_cast<DeadlineOnly *>(opaque)->deadline.hasExpired() ? 1 : 0;
}

// What the libraries would say while reading goes nowhere: the converter
// says what matters in its own words, and FFmpeg's run has its own log.
void quietLibraries() {
    // The static's initialiser runs once, however many files are opened.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    Q_UNUSED(quiet);
}

} // namespace

// m_deadline reads m_limits, so it must stay declared after it. The time starts here and is shared
// by opening and all later reading, not granted anew for each call.
LibavInput::LibavInput(const QByteArray &path, Limits limits)
    : m_path(path), m_limits(std::move(limits)), m_deadline(m_limits.timeLimitMs) {
    quietLibraries();
    AVFormatContext *context = avformat_alloc_context();
    if (!context) {
        m_error = AVERROR(ENOMEM);
        return;
    }
    // The context is allocated by hand so that the callback is in place while the file is being
    // opened. It holds this object's address, so the object must not move.
    context->interrupt_callback = {&LibavInput::interruptCallback, this};
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", m_limits.protocols.constData(), 0);
    if (!m_limits.formats.isEmpty())
        av_dict_set(&options, "format_whitelist", m_limits.formats.constData(), 0);
    av_dict_set_int(&options, "max_streams", m_limits.maxStreams, 0);
    for (const auto &[key, value] : m_limits.options)
        av_dict_set(&options, key.constData(), value.constData(), 0);
    // On failure avformat_open_input frees the context and clears the pointer.
    m_error = avformat_open_input(&context, m_path.constData(), m_limits.format, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed after success and
    // failure alike.
    av_dict_free(&options);
    if (m_error == 0)
        m_context = context;
}

LibavInput::~LibavInput() {
    if (m_context)
        avformat_close_input(&m_context);
}

bool LibavInput::findStreamInfo() {
    if (!m_context)
        return false;
    const int result = avformat_find_stream_info(m_context, nullptr);
    if (result < 0) {
        m_error = result;
        return false;
    }
    return true;
}

int LibavInput::interruptCallback(void *opaque) {
    auto *input = static_cast<LibavInput *>(opaque);
    // Once set, m_interrupted stays set, so each later call answers 1 even if `stopped` would now
    // say false.
    if (input->m_deadline.hasExpired() || (input->m_limits.stopped && input->m_limits.stopped()))
        input->m_interrupted = true;
    return input->m_interrupted ? 1 : 0;
}

LibavInput::Probe LibavInput::probe(const QByteArray &path, const QByteArray &protocols,
                                    const QByteArray &name, int timeLimitMs) {
    quietLibraries();
    DeadlineOnly interrupt{QDeadlineTimer(timeLimitMs)};
    const AVIOInterruptCB callback{&deadlinePassed, &interrupt};
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", protocols.constData(), 0);
    AVIOContext *io = nullptr;
    const int opened = avio_open2(&io, path.constData(), AVIO_FLAG_READ, &callback, &options);
    av_dict_free(&options);
    if (opened < 0)
        return {};
    Probe probe;
    const QByteArray &named = name.isEmpty() ? path : name;
    const int score = av_probe_input_buffer2(io, &probe.format, named.constData(), nullptr, 0, 0);
    // Closed before the score is checked, so that a failed probe releases the file too.
    avio_closep(&io);
    if (score < 0)
        return {};
    // FFmpeg itself warns of a misdetection at this score or below.
    probe.isGuess = score <= AVPROBE_SCORE_RETRY;
    return probe;
}
