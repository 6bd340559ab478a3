/*
 * Decides which container an output file gets and which codecs that container can hold. A fixed
 * table describes the known containers; forOutput() looks there first by forced format or by
 * extension, and for an extension the table lacks it asks FFmpeg, whose answer may lead back to a
 * table row or to a description built from the muxer's defaults. The caller receives its own copy
 * of the container. The holds functions then test codec names against its limits, while default
 * and replacement lists name encoders, so EncoderNames::codecOf() has to stand between the two.
 */
#include "OutputContainer.h"

#include "EncoderNames.h"
#include "capabilities/FfmpegCapabilities.h"

#include <QFileInfo>

#include <vector>

using namespace Qt::StringLiterals;

// Builds and searches the known containers, filling OutputContainer's fields directly. Containers
// start without limits from make(), and each row adds what it needs: a list of held codecs, a list
// of refused ones, or neither, in which case any codec passes.
struct ContainerTable {
    // One container with the names that lead to it. A forced format or a muxer reported by FFmpeg
    // is matched against `formats`, an output path against `extensions` and then `otherNames`. The
    // first entry of `formats` is also the name given to FFmpeg for an extension in `otherNames`,
    // so a row with other names needs at least one format.
    struct Row {
        QStringList formats;    // FFmpeg's names, for -f and for its own choice
        QStringList extensions; // lower case, without the dot
        QStringList otherNames; // extensions FFmpeg does not know for this format
        OutputContainer container;
    };

    static OutputContainer make(const QString &label, const QString &muxer) {
        OutputContainer c;
        c.m_label = label;
        c.m_muxer = muxer;
        return c;
    }

    static OutputContainer audioOnly(const QString &label, const QString &muxer) {
        OutputContainer c = make(label, muxer);
        c.m_audioOnly = true;
        return c;
    }

    // A container that holds only these codecs, and takes the first encoder
    // of `replacements` that FFmpeg has for any other.
    static void video(OutputContainer &c, const QStringList &holds,
                      const QStringList &replacements) {
        // `holds` takes codec names and `replacements` encoder names: FLV holds "flv1" but lists
        // the encoder "flv". Mixing them up makes holdsVideo() refuse a codec that fits.
        c.m_videoCodecs = holds;
        c.m_videoReplacements = replacements;
        // The usual list is overwritten here, so a row that wants a different one must set it
        // after this call. It then holds encoder names, whereas several rows that set it directly
        // give codec names such as "h264".
        c.m_usualVideo = replacements;
    }
    static void audio(OutputContainer &c, const QStringList &holds,
                      const QStringList &replacements) {
        c.m_audioCodecs = holds;
        c.m_audioReplacements = replacements;
        c.m_usualAudio = replacements;
    }

    static std::vector<Row> rows();
    // The table is built on the first call and never changed afterwards, so the row pointers that
    // byFormat() hands out stay valid while the program runs.
    static const std::vector<Row> &table() {
        static const std::vector<Row> t = rows();
        return t;
    }
    // Returns the first row that lists the format, or null when none does. Rows with no formats,
    // such as those for .ra and .wma, cannot be found this way, so forcing "rm" or "asf" gives the
    // container with pictures.
    static const Row *byFormat(const QString &format) {
        for (const Row &row : table()) {
            if (row.formats.contains(format))
                return &row;
        }
        return nullptr;
    }
    static OutputContainer fromFfmpeg(const QString &muxer, FfmpegCapabilities &capabilities);
};

// Each push_back copies the container into its row, so a field set on the local variable after
// that no longer reaches the table. Rows are searched from the top, and an extension or format
// listed twice would go to the earlier row.
std::vector<ContainerTable::Row> ContainerTable::rows() {
    std::vector<Row> t;
    // MPEG program streams take MPEG video, MPEG audio, AC-3, DTS and
    // big-endian PCM only.
    OutputContainer mpeg = make(u"MPEG program stream"_s, u"mpeg"_s);
    // The container holds more than it offers as replacements: MPEG-4 and H.264 pass when asked
    // for, but a codec that does not fit is replaced by MPEG-1 or MPEG-2 video.
    video(mpeg, {u"mpeg1video"_s, u"mpeg2video"_s, u"mpeg4"_s, u"h264"_s},
          {u"mpeg1video"_s, u"mpeg2video"_s});
    audio(mpeg, {u"mp2"_s, u"mp3"_s, u"ac3"_s, u"dts"_s, u"pcm_s16be"_s}, {u"mp2"_s, u"ac3"_s});
    // Default lists name encoders in order of preference, as defaultVideoEncoder() looks them up
    // with hasEncoder().
    mpeg.m_defaultVideo = {u"mpeg1video"_s};
    // Forcing any of these formats returns the same container, with "mpeg" as its muxer. "mpeg"
    // must stay first, because a .mpe or .mpv2 output is given that name.
    t.push_back({{u"mpeg"_s, u"vob"_s, u"dvd"_s, u"svcd"_s, u"vcd"_s},
                 {u"mpg"_s, u"mpeg"_s, u"vob"_s},
                 {u"mpe"_s, u"mpv2"_s},
                 mpeg});

    // A raw MPEG-1 video stream: one picture stream and nothing else.
    OutputContainer rawMpeg1 = make(u"MPEG-1 video stream"_s, u"mpeg1video"_s);
    // holdsAudio() refuses every codec once this is set, so the audio lists can stay unset.
    rawMpeg1.m_videoOnly = true;
    video(rawMpeg1, {u"mpeg1video"_s}, {u"mpeg1video"_s});
    t.push_back({{u"mpeg1video"_s}, {u"m1v"_s}, {}, rawMpeg1});
    OutputContainer rawMpeg2 = make(u"MPEG-2 video stream"_s, u"mpeg2video"_s);
    rawMpeg2.m_videoOnly = true;
    video(rawMpeg2, {u"mpeg2video"_s}, {u"mpeg2video"_s});
    t.push_back({{u"mpeg2video"_s}, {u"m2v"_s}, {}, rawMpeg2});

    // FLV holds H.263 only in its Sorenson form (flv1), and sound at three
    // rates only.
    OutputContainer flv = make(u"FLV"_s, u"flv"_s);
    video(flv, {u"flv1"_s, u"h264"_s}, {u"flv"_s, u"libx264"_s});
    audio(flv,
          {u"mp3"_s, u"aac"_s, u"adpcm_swf"_s, u"nellymoser"_s, u"speex"_s, u"pcm_s16le"_s,
           u"pcm_s16be"_s, u"pcm_u8"_s, u"pcm_alaw"_s, u"pcm_mulaw"_s},
          {u"libmp3lame"_s, u"libshine"_s, u"aac"_s});
    flv.m_sampleRates = {44100, 22050, 11025};
    flv.m_defaultVideo = {u"flv"_s};
    t.push_back({{u"flv"_s}, {u"flv"_s}, {}, flv});

    OutputContainer swf = make(u"SWF"_s, u"swf"_s);
    video(swf, {u"flv1"_s, u"mjpeg"_s}, {u"flv"_s, u"mjpeg"_s});
    audio(swf, {u"mp3"_s}, {u"libmp3lame"_s, u"libshine"_s});
    swf.m_sampleRates = {44100, 22050, 11025};
    swf.m_defaultVideo = {u"flv"_s};
    t.push_back({{u"swf"_s}, {u"swf"_s}, {}, swf});

    OutputContainer mobile = make(u"3GP"_s, u"3gp"_s);
    video(mobile, {u"h263"_s, u"h264"_s, u"mpeg4"_s}, {u"mpeg4"_s, u"libx264"_s});
    audio(mobile, {u"amr_nb"_s, u"amr_wb"_s, u"aac"_s}, {u"aac"_s});
    mobile.m_defaultVideo = {u"h263"_s};
    t.push_back({{u"3gp"_s}, {u"3gp"_s}, {}, mobile});
    // 3G2 starts as a full copy, so its limits and defaults follow those of 3GP; only the label
    // and the muxer differ.
    OutputContainer mobile2 = mobile;
    mobile2.m_label = u"3G2"_s;
    mobile2.m_muxer = u"3g2"_s;
    t.push_back({{u"3g2"_s}, {u"3g2"_s}, {}, mobile2});

    OutputContainer real = make(u"RealMedia"_s, u"rm"_s);
    video(real, {u"rv10"_s, u"rv20"_s}, {u"rv20"_s, u"rv10"_s});
    // FFmpeg writes each picture as one RealMedia packet, which holds at
    // most 64 kB: a finely quantised busy 4CIF picture comes to about 40 kB,
    // one of 1024x768 to over 64 kB.
    real.m_largestPicture = {704, 576};
    audio(real, {u"ac3"_s, u"aac"_s, u"ra_144"_s}, {u"ac3"_s, u"aac"_s});
    real.m_defaultVideo = {u"rv10"_s};
    t.push_back({{u"rm"_s}, {u"rm"_s}, {}, real});
    // The copy keeps RealMedia's audio limits and its "rm" muxer. The audio-only flag overrides
    // the video list it also inherits, so holdsVideo() refuses even rv10 here. With no format
    // names, the row is reached by its extension alone.
    OutputContainer realAudio = real;
    realAudio.m_label = u"RealAudio"_s;
    realAudio.m_audioOnly = true;
    t.push_back({{}, {u"ra"_s}, {}, realAudio});

    OutputContainer dv = make(u"DV"_s, u"dv"_s);
    video(dv, {u"dvvideo"_s}, {u"dvvideo"_s});
    // DV holds stereo PCM at three rates only (NTSC DV at one, see DvFormat).
    audio(dv, {u"pcm_s16le"_s}, {u"pcm_s16le"_s});
    dv.m_sampleRates = {48000, 44100, 32000};
    // A single accepted count: NearestValue::channels() on this set turns mono or 5.1 into stereo.
    dv.m_channelCounts = {2};
    t.push_back({{u"dv"_s}, {u"dv"_s}, {}, dv});

    OutputContainer ivf = make(u"IVF"_s, u"ivf"_s);
    // No default video encoder is set for IVF, so defaultVideoEncoder() returns an empty string
    // for it.
    ivf.m_videoOnly = true;
    video(ivf, {u"vp8"_s, u"vp9"_s, u"av1"_s},
          {u"libvpx"_s, u"libvpx-vp9"_s, u"libaom-av1"_s, u"libsvtav1"_s});
    t.push_back({{u"ivf"_s}, {u"ivf"_s}, {}, ivf});

    OutputContainer webm = make(u"WebM"_s, u"webm"_s);
    video(webm, {u"vp8"_s, u"vp9"_s, u"av1"_s},
          {u"libvpx-vp9"_s, u"libvpx"_s, u"libaom-av1"_s, u"libsvtav1"_s});
    audio(webm, {u"opus"_s, u"vorbis"_s}, {u"libopus"_s, u"libvorbis"_s});
    // Narrower than the replacement list: VP9 comes first and VP8 second, and the AV1 encoders
    // serve as replacements but not as the default.
    webm.m_defaultVideo = {u"libvpx-vp9"_s, u"libvpx"_s};
    t.push_back({{u"webm"_s}, {u"webm"_s}, {}, webm});

    // AVI and ASF name a codec by a FourCC from Microsoft's table; ASF
    // refuses a codec without one, AVI writes it unnamed, and what it wrote
    // reads back as raw pictures.
    const QStringList noFourCC = {u"pgm"_s,   u"pgmyuv"_s, u"ppm"_s,  u"pam"_s,  u"pbm"_s,
                                  u"qtrle"_s, u"roq"_s,    u"rv10"_s, u"rv20"_s, u"smc"_s};
    OutputContainer avi = make(u"AVI"_s, u"avi"_s);
    avi.m_usesFourCC = true;
    // AVI has no list of held codecs, so whatever is not refused passes: "h264" is held, "rv10" is
    // not. A codec new to FFmpeg is therefore accepted here until it is added to the refused list.
    avi.m_videoRefused = noFourCC;
    avi.m_defaultVideo = {u"mpeg4"_s};
    avi.m_usualVideo = {u"mpeg4"_s, u"mjpeg"_s};
    avi.m_usualAudio = {u"mp3"_s, u"mp2"_s, u"pcm_s16le"_s};
    // Microsoft's table has no tag for these; FLAC in AVI does not read back.
    const QStringList noWaveTag = {
        u"alac"_s,   u"adpcm_adx"_s, u"adpcm_ima_qt"_s, u"adpcm_ima_ws"_s, u"pcm_s16be"_s,
        u"pcm_s8"_s, u"pcm_u16le"_s, u"pcm_u16be"_s,    u"ra_144"_s,       u"roq_dpcm"_s};
    // The shared list is extended in a copy, because ASF uses it without FLAC and WAV adds AAC
    // instead.
    avi.m_audioRefused = noWaveTag + QStringList{u"flac"_s};
    t.push_back({{u"avi"_s}, {u"avi"_s}, {}, avi});

    OutputContainer asf = make(u"ASF"_s, u"asf"_s);
    asf.m_videoRefused = noFourCC;
    asf.m_defaultVideo = {u"msmpeg4"_s};
    asf.m_usualVideo = {u"wmv2"_s, u"msmpeg4"_s, u"mpeg4"_s};
    asf.m_usualAudio = {u"wmav2"_s, u"mp3"_s};
    asf.m_audioRefused = noWaveTag;
    // A .wm output matches through the other names and so carries "asf", the first format, as the
    // name to give FFmpeg.
    t.push_back({{u"asf"_s, u"asf_stream"_s}, {u"wmv"_s, u"asf"_s}, {u"wm"_s}, asf});
    // Takes over ASF's refused codecs and usual sound codecs; the flag shuts out pictures. Changes
    // to `asf` meant for .wma too must come before this copy.
    OutputContainer windowsAudio = asf;
    windowsAudio.m_label = u"Windows Media Audio"_s;
    windowsAudio.m_audioOnly = true;
    t.push_back({{}, {u"wma"_s}, {}, windowsAudio});

    // Encoder names shared by QuickTime, MP4 and Matroska as their default: libx264 where FFmpeg
    // has it, else its own mpeg4.
    const QStringList h264First = {u"libx264"_s, u"mpeg4"_s};
    OutputContainer quickTime = make(u"QuickTime"_s, u"mov"_s);
    // QuickTime takes Microsoft's FourCCs too, but not the netpbm images,
    // id's RoQ or RealVideo.
    quickTime.m_videoRefused = {u"pgm"_s, u"pgmyuv"_s, u"ppm"_s,  u"pam"_s,
                                u"pbm"_s, u"roq"_s,    u"rv10"_s, u"rv20"_s};
    quickTime.m_movableIndex = true;
    quickTime.m_defaultVideo = h264First;
    quickTime.m_usualVideo = {u"h264"_s, u"mpeg4"_s, u"mjpeg"_s};
    quickTime.m_audioRefused = {u"adpcm_adx"_s, u"adpcm_ima_ws"_s, u"flac"_s,
                                u"pcm_u16le"_s, u"pcm_u16be"_s,    u"ra_144"_s,
                                u"roq_dpcm"_s,  u"wmav1"_s,        u"wmav2"_s};
    quickTime.m_usualAudio = {u"aac"_s, u"pcm_s16le"_s};
    t.push_back({{u"mov"_s}, {u"mov"_s}, {u"qt"_s}, quickTime});

    OutputContainer mp4 = make(u"MP4"_s, u"mp4"_s);
    mp4.m_movableIndex = true;
    mp4.m_defaultVideo = h264First;
    // These lists are set directly and not through video() and audio(), so no replacement encoders
    // are recorded for MP4 and its usual codecs can be fewer than those it holds.
    mp4.m_videoCodecs = {u"h264"_s,       u"hevc"_s,       u"mpeg4"_s, u"av1"_s, u"vp9"_s,
                         u"mpeg1video"_s, u"mpeg2video"_s, u"mjpeg"_s, u"png"_s};
    mp4.m_audioCodecs = {u"aac"_s,  u"mp3"_s,  u"mp2"_s,  u"ac3"_s,    u"eac3"_s,
                         u"alac"_s, u"flac"_s, u"opus"_s, u"vorbis"_s, u"dts"_s};
    mp4.m_usualVideo = {u"h264"_s, u"mpeg4"_s};
    mp4.m_usualAudio = {u"aac"_s, u"mp3"_s};
    t.push_back({{u"mp4"_s}, {u"mp4"_s, u"m4v"_s}, {}, mp4});

    // FFmpeg's muxer for .m4a is called "ipod", so that is the name a forced format must use to
    // reach this row.
    OutputContainer m4a = audioOnly(u"M4A"_s, u"ipod"_s);
    m4a.m_movableIndex = true;
    m4a.m_audioCodecs = {u"aac"_s, u"alac"_s};
    m4a.m_usualAudio = {u"aac"_s, u"alac"_s};
    t.push_back({{u"ipod"_s}, {u"m4a"_s}, {}, m4a});

    // Neither held nor refused codecs are listed, so Matroska accepts every codec name. The lambda
    // runs at once, while `h264First` is still alive, which makes capturing it by reference valid.
    t.push_back({{u"matroska"_s}, {u"mkv"_s}, {}, [&h264First] {
                     OutputContainer mkv = make(u"Matroska"_s, u"matroska"_s);
                     mkv.m_defaultVideo = h264First;
                     mkv.m_usualVideo = {u"h264"_s, u"mpeg4"_s};
                     mkv.m_usualAudio = {u"aac"_s, u"mp3"_s, u"flac"_s};
                     return mkv;
                 }()});

    // By convention these extensions are audio files; left open, the ogg
    // muxer would add a Theora stream for a video source.
    OutputContainer opus = audioOnly(u"Opus"_s, u"opus"_s);
    audio(opus, {u"opus"_s}, {u"libopus"_s});
    t.push_back({{u"opus"_s}, {u"opus"_s}, {}, opus});
    OutputContainer ogg = audioOnly(u"Ogg"_s, u"ogg"_s);
    // Sound codecs only, in order of preference for replacement: Vorbis, then Opus, then FLAC.
    // Speex is held but not offered as a replacement.
    audio(ogg, {u"vorbis"_s, u"opus"_s, u"flac"_s, u"speex"_s},
          {u"libvorbis"_s, u"libopus"_s, u"flac"_s});
    t.push_back({{u"ogg"_s, u"oga"_s}, {u"ogg"_s, u"oga"_s}, {}, ogg});

    OutputContainer mp3 = audioOnly(u"MP3"_s, u"mp3"_s);
    audio(mp3, {u"mp3"_s}, {u"libmp3lame"_s, u"libshine"_s});
    t.push_back({{u"mp3"_s}, {u"mp3"_s}, {}, mp3});
    // Raw MPEG audio: a stream of frames with nothing to name another codec.
    OutputContainer mp2 = audioOnly(u"MP2"_s, u"mp2"_s);
    // MP3 frames may go into this stream when asked for, but any other codec is replaced by MP2.
    audio(mp2, {u"mp2"_s, u"mp3"_s}, {u"mp2"_s, u"libtwolame"_s});
    t.push_back({{u"mp2"_s}, {u"mp2"_s, u"mpa"_s, u"m2a"_s}, {}, mp2});

    OutputContainer wav = audioOnly(u"WAV"_s, u"wav"_s);
    // AAC in WAV is written but does not read back.
    wav.m_audioRefused = noWaveTag + QStringList{u"aac"_s};
    wav.m_usualAudio = {u"pcm_s16le"_s, u"adpcm_ms"_s, u"mp3"_s};
    t.push_back({{u"wav"_s}, {u"wav"_s}, {}, wav});

    OutputContainer aiff = audioOnly(u"AIFF"_s, u"aiff"_s);
    // A list of held codecs, unlike WAV's list of refused ones: a codec missing here is turned
    // down, so a newly supported one must be added by name.
    aiff.m_audioCodecs = {u"pcm_s16be"_s, u"pcm_s16le"_s,    u"pcm_s8"_s,      u"pcm_u8"_s,
                          u"pcm_s24be"_s, u"pcm_s32be"_s,    u"pcm_f32be"_s,   u"pcm_f64be"_s,
                          u"pcm_alaw"_s,  u"pcm_mulaw"_s,    u"mace3"_s,       u"mace6"_s,
                          u"gsm"_s,       u"adpcm_ima_qt"_s, u"adpcm_ima_ws"_s};
    aiff.m_usualAudio = {u"pcm_s16be"_s};
    t.push_back({{u"aiff"_s}, {u"aif"_s, u"aiff"_s, u"aifc"_s, u"afc"_s}, {}, aiff});

    OutputContainer au = audioOnly(u"Sun AU"_s, u"au"_s);
    au.m_audioCodecs = {u"pcm_mulaw"_s,  u"pcm_s8"_s,      u"pcm_s16be"_s, u"pcm_s24be"_s,
                        u"pcm_s32be"_s,  u"pcm_f32be"_s,   u"pcm_f64be"_s, u"pcm_alaw"_s,
                        u"adpcm_g722"_s, u"adpcm_g726le"_s};
    au.m_usualAudio = {u"pcm_s16be"_s, u"pcm_mulaw"_s};
    t.push_back({{u"au"_s}, {u"au"_s}, {u"snd"_s}, au});

    // The container is built in a lambda that is called on the spot, which keeps its short-lived
    // variable out of the rest of the function.
    t.push_back({{u"flac"_s}, {u"flac"_s}, {}, [] {
                     OutputContainer c = audioOnly(u"FLAC"_s, u"flac"_s);
                     audio(c, {u"flac"_s}, {u"flac"_s});
                     return c;
                 }()});
    t.push_back({{u"adts"_s}, {u"aac"_s}, {}, [] {
                     OutputContainer c = audioOnly(u"AAC"_s, u"adts"_s);
                     audio(c, {u"aac"_s}, {u"aac"_s});
                     return c;
                 }()});
    t.push_back({{u"amr"_s}, {u"amr"_s}, {}, [] {
                     OutputContainer c = audioOnly(u"AMR"_s, u"amr"_s);
                     // Wide-band AMR is held when it is asked for, but the one replacement encoder
                     // writes narrow-band.
                     audio(c, {u"amr_nb"_s, u"amr_wb"_s}, {u"libopencore_amrnb"_s});
                     return c;
                 }()});
    t.push_back({{u"ac3"_s}, {u"ac3"_s}, {}, [] {
                     OutputContainer c = audioOnly(u"AC-3"_s, u"ac3"_s);
                     audio(c, {u"ac3"_s}, {u"ac3"_s});
                     return c;
                 }()});
    return t;
}

// A format this table does not know, as FFmpeg describes it: no default
// video codec means sound only, no default audio codec picture only, and a
// raw stream holds only its one codec.
OutputContainer ContainerTable::fromFfmpeg(const QString &muxer, FfmpegCapabilities &capabilities) {
    // With no better name at hand, the muxer's own name also serves as the label.
    OutputContainer c = make(muxer, muxer);
    const MuxerDetails &details = capabilities.muxer(muxer);
    // An unknown muxer keeps the container without limits, so both holds functions accept any
    // codec for it.
    if (!details.present)
        return c;
    // A flag needs one default to be missing and the other present. When FFmpeg names neither,
    // both flags stay false, and the container is not taken for sound only or picture only.
    c.m_audioOnly = details.defaultVideoCodec.isEmpty() && !details.defaultAudioCodec.isEmpty();
    c.m_videoOnly = details.defaultAudioCodec.isEmpty() && !details.defaultVideoCodec.isEmpty();
    if (!details.defaultVideoCodec.isEmpty())
        c.m_usualVideo = {details.defaultVideoCodec};
    if (!details.defaultAudioCodec.isEmpty())
        c.m_usualAudio = {details.defaultAudioCodec};
    if (details.raw) {
        const auto replacements = [](EncoderNames::Kind kind, const QString &codec) {
            // The guard matters because candidates() returns an unknown name as its own candidate,
            // so an empty codec would yield a list with one empty encoder name.
            return codec.isEmpty() ? QStringList() : EncoderNames::candidates(kind, codec);
        };
        // For a raw stream one codec is usually empty, and its held list then contains a single
        // empty name. That list is not empty, so it does not read as "no limit" and refuses every
        // real codec. These calls also replace the usual codecs set above with the candidate
        // encoders.
        video(c, {details.defaultVideoCodec},
              replacements(EncoderNames::Kind::Video, details.defaultVideoCodec));
        audio(c, {details.defaultAudioCodec},
              replacements(EncoderNames::Kind::Audio, details.defaultAudioCodec));
    }
    return c;
}

// A forced format outranks the extension, and the table outranks FFmpeg's answer, so the limits
// written in rows() apply to the extensions listed there without asking FFmpeg.
OutputContainer OutputContainer::forOutput(const QString &outputPath, const QString &forcedFormat,
                                           FfmpegCapabilities &capabilities) {
    if (!forcedFormat.isEmpty()) {
        if (const ContainerTable::Row *row = ContainerTable::byFormat(forcedFormat))
            return row->container;
        // A forced format without a row is taken at its word: no limits are set and FFmpeg is not
        // asked about it. On both forced paths the extension field is left unset.
        OutputContainer any;
        any.m_label = any.m_muxer = forcedFormat;
        return any;
    }
    // suffix() gives the part after the last dot: "trip.day1.MP4" yields "MP4". The spelling is
    // kept for m_extension and for FFmpeg, and the lower-case form is used for the table, whose
    // entries are in lower case.
    const QString given = QFileInfo(outputPath).suffix();
    const QString extension = given.toLower();
    for (const ContainerTable::Row &row : ContainerTable::table()) {
        // Works on a copy, since the table is shared by all calls and must not pick up one
        // output's extension.
        OutputContainer c = row.container;
        c.m_extension = given;
        if (row.extensions.contains(extension))
            return c;
        if (row.otherNames.contains(extension)) {
            // FFmpeg does not know this extension, so the format has to be named to it: "clip.qt"
            // gives "mov".
            c.m_formatToName = row.formats.constFirst();
            return c;
        }
    }
    const FormatProbe &probe = capabilities.format(given);
    OutputContainer c;
    if (probe.answer == FormatProbe::Answer::Writable) {
        const ContainerTable::Row *row = ContainerTable::byFormat(probe.muxer);
        // Several extensions can lead to one muxer, so an extension missing from the table may
        // still get a row's full limits through the muxer's name. Otherwise the container is
        // derived from what FFmpeg reports.
        c = row ? row->container : ContainerTable::fromFfmpeg(probe.muxer, capabilities);
    } else {
        c.m_label = extension.toUpper();
        // Set only on a definite "unwritable"; any other answer that is not "writable" leaves the
        // flag false, with the upper-case extension as the label.
        c.m_unwritable = probe.answer == FormatProbe::Answer::Unwritable;
    }
    c.m_extension = given;
    return c;
}

// An empty list of held codecs means no limit, and a refusal wins over it. The argument must be a
// codec name: for MP4 "h264" is held but "libx264" is not.
bool OutputContainer::holdsVideo(const QString &codec) const {
    return !m_audioOnly && (m_videoCodecs.isEmpty() || m_videoCodecs.contains(codec)) &&
           !m_videoRefused.contains(codec);
}

bool OutputContainer::holdsAudio(const QString &codec) const {
    return !m_videoOnly && (m_audioCodecs.isEmpty() || m_audioCodecs.contains(codec)) &&
           !m_audioRefused.contains(codec);
}

// The first listed encoder that this FFmpeg has: for WebM without libvpx-vp9 that is libvpx. Empty
// when none is there or the container lists no default.
QString OutputContainer::defaultVideoEncoder(FfmpegCapabilities &capabilities) const {
    for (const QString &encoder : m_defaultVideo) {
        if (capabilities.hasEncoder(encoder))
            return encoder;
    }
    return {};
}

// Translates before testing, so libxvid in MP4 is checked as "mpeg4" and held. Without this step
// the encoder "flv" would be refused by FLV, whose list says "flv1".
bool OutputContainer::holdsOutputOf(EncoderNames::Kind kind, const QString &encoder) const {
    const QString codec = EncoderNames::codecOf(encoder);
    return kind == EncoderNames::Kind::Video ? holdsVideo(codec) : holdsAudio(codec);
}
