/*
 * Derives from a plan, without running anything, which picture and sound streams its output should
 * hold and in which codec. streams() reads the plan's -map options, looks each one up in the
 * listed input and asks FFmpeg's libraries for the codec name. trims() separately tells whether an
 * option shortens the output.
 */
#include "PlannedOutput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Stream = MediaStream;

// Options after which FFmpeg keeps only part of the input.
const QStringList trimmingOptions = {
    u"-t"_s,       u"-to"_s,      u"-ss"_s, u"-sseof"_s,    u"-frames"_s,
    u"-vframes"_s, u"-aframes"_s, u"-fs"_s, u"-shortest"_s,
};

struct Map {
    QByteArray kind; // "Video" for "V" (pictures without covers), "Audio" for "a"
    int number = 0;  // among the input's streams of that kind
};

// The maps of pictures and sound ("0:V:1", "0:a:0?"); cover pictures
// ("0:v:2") and other kinds are left out.
QList<Map> picturesAndSound(const QStringList &options) {
    QList<Map> maps;
    // Stops one short of the end, so a last -map without a value is not read past.
    for (qsizetype i = 0; i + 1 < options.size(); ++i) {
        if (options.at(i) != u"-map"_s)
            continue;
        // Dropping the "?" lets "0:a:0?" split into the same three parts as "0:a:0"; a map without
        // a stream number has fewer and is skipped.
        const QStringList parts = QString(options.at(i + 1)).remove(u'?').split(u':');
        if (parts.size() != 3 || (parts.at(1) != u"V"_s && parts.at(1) != u"a"_s))
            continue;
        maps.append({parts.at(1) == u"V"_s ? "Video" : "Audio", parts.at(2).toInt()});
    }
    return maps;
}

// FFmpeg's codec of the encoder, or of its default for the container.
QByteArray codecOf(const QString &encoder, const FfmpegTranslator::Result &plan, AVMediaType type) {
    // The encoder's name becomes its codec's, "libx264" giving "h264"; an encoder the library does
    // not know keeps its own name.
    if (!encoder.isEmpty()) {
        const AVCodec *codec = avcodec_find_encoder_by_name(encoder.toUtf8().constData());
        return codec ? QByteArray(avcodec_get_name(codec->id)) : encoder.toUtf8();
    }
    const QByteArray forced = plan.optionValue(u"-f"_s).toUtf8();
    // No such file is made: the name just carries the extension from which the format is guessed
    // when -f is absent.
    const QByteArray name = "out." + plan.container.extension().toUtf8();
    const AVOutputFormat *format =
        av_guess_format(forced.isEmpty() ? nullptr : forced.constData(), name.constData(), nullptr);
    if (!format)
        return {};
    const AVCodecID id = av_guess_codec(format, nullptr, name.constData(), nullptr, type);
    return id == AV_CODEC_ID_NONE ? QByteArray() : QByteArray(avcodec_get_name(id));
}

} // namespace

MediaFile PlannedOutput::streams(const FfmpegTranslator::Result &plan) {
    MediaFile written;
    const MediaFile &input = plan.listing;
    written.isListed = input.isListed;
    if (!input.isListed)
        return written;
    QList<Map> maps = picturesAndSound(plan.options);
    // The defaults apply only when there is no -map at all. Maps that picturesAndSound() leaves
    // out, such as covers alone, must not bring them back.
    if (!plan.options.contains(u"-map"_s))
        maps = {{"Video", 0}, {"Audio", 0}};
    for (const Map &map : maps) {
        const bool picture = map.kind == "Video";
        const QList<Stream> read = input.of(map.kind);
        // A map beyond the input's streams is skipped, which also covers a default for a kind the
        // input lacks.
        if (plan.options.contains(picture ? u"-vn"_s : u"-an"_s) || map.number >= read.size())
            continue;
        const QString encoder = picture ? plan.videoEncoder : plan.audioEncoder;
        Stream stream;
        stream.kind = map.kind;
        stream.codec =
            encoder == u"copy"_s
                ? read.at(map.number).codec
                : codecOf(encoder, plan, picture ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO);
        written.streams << stream;
    }
    return written;
}

// Compares the part before the first colon, so "-frames:v" matches as "-frames".
bool PlannedOutput::trims(const QStringList &options) {
    return std::any_of(options.cbegin(), options.cend(), [](const QString &option) {
        return trimmingOptions.contains(option.section(u':', 0, 0));
    });
}
