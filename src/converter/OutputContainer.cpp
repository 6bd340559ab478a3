/*
 * Describes what each output container can hold and picks the description for a given output. A
 * table built on first use pairs format names and extensions with ready-made OutputContainer
 * values, and forOutput() returns a copy of the first matching row. An empty codec list means that
 * no limit is recorded, not that nothing fits, and holdsVideo() and holdsAudio() depend on this.
 * An output that no row matches therefore gets an open container instead of an error.
 */
#include "OutputContainer.h"

#include <QFileInfo>

#include <vector>

using namespace Qt::StringLiterals;

struct ContainerTable {
    // A forced format is looked up in `formats` and a file name in `extensions`; one search never
    // looks at both. Extensions must be lower case because forOutput() lowers the suffix before
    // comparing.
    struct Row {
        QStringList formats;    // -f names
        QStringList extensions; // lower case, without the dot
        OutputContainer container;
    };

    // The `video` and `audio` lists hold codec names, while the replacements and `defaultVideo`
    // hold encoder names: H.264 is "h264" in the first and "libx264" in the second. Mixing them up
    // would make the lookups miss.
    static OutputContainer make(const QString &label, const QStringList &video,
                                const QStringList &videoReplacements, const QStringList &audio,
                                const QStringList &audioReplacements,
                                const QStringList &defaultVideo) {
        OutputContainer c;
        c.m_label = label;
        c.m_videoCodecs = video;
        c.m_videoReplacements = videoReplacements;
        c.m_audioCodecs = audio;
        c.m_audioReplacements = audioReplacements;
        c.m_defaultVideo = defaultVideo;
        return c;
    }

    // The video lists stay empty here, which alone would mean that any video codec fits;
    // m_audioOnly is what rules the picture out.
    static OutputContainer audioOnly(const QString &label, const QStringList &audio,
                                     const QStringList &audioReplacements) {
        OutputContainer c = make(label, {}, {}, audio, audioReplacements, {});
        c.m_audioOnly = true;
        return c;
    }

    static const std::vector<Row> &rows() {
        // A function-local static is built once, on the first call, and later calls share it, so
        // the returned reference stays valid.
        static const std::vector<Row> table = [] {
            std::vector<Row> t;
            // MPEG program streams take MPEG audio, AC-3, DTS and big-endian PCM only.
            t.push_back({{u"mpeg"_s, u"vob"_s, u"dvd"_s, u"svcd"_s, u"vcd"_s},
                         {u"mpg"_s, u"mpeg"_s, u"vob"_s},
                         make(u"MPEG program stream"_s,
                              {u"mpeg1video"_s, u"mpeg2video"_s, u"mpeg4"_s, u"h264"_s},
                              {u"mpeg1video"_s, u"mpeg2video"_s},
                              {u"mp2"_s, u"mp3"_s, u"ac3"_s, u"dts"_s, u"pcm_s16be"_s},
                              {u"mp2"_s, u"ac3"_s}, {u"mpeg1video"_s})});
            // FLV holds H.263 only in its Sorenson form (flv1).
            t.push_back({{u"flv"_s},
                         {u"flv"_s},
                         make(u"FLV"_s, {u"flv1"_s, u"h264"_s}, {u"flv"_s, u"libx264"_s},
                              {u"mp3"_s, u"aac"_s, u"adpcm_swf"_s, u"nellymoser"_s, u"speex"_s,
                               u"pcm_s16le"_s},
                              {u"libmp3lame"_s, u"libshine"_s, u"aac"_s}, {u"flv"_s})});
            const OutputContainer mobile =
                make(u"3GP"_s, {u"h263"_s, u"h264"_s, u"mpeg4"_s}, {u"mpeg4"_s, u"libx264"_s},
                     {u"amr_nb"_s, u"amr_wb"_s, u"aac"_s}, {u"aac"_s}, {u"h263"_s});
            t.push_back({{u"3gp"_s}, {u"3gp"_s}, mobile});
            // 3G2 takes over the codec lists of 3GP and differs only in its label, so a change to
            // `mobile` reaches both rows.
            OutputContainer mobile2 = mobile;
            mobile2.m_label = u"3G2"_s;
            t.push_back({{u"3g2"_s}, {u"3g2"_s}, mobile2});
            t.push_back({{u"rm"_s},
                         {u"rm"_s, u"ra"_s},
                         make(u"RealMedia"_s, {u"rv10"_s, u"rv20"_s}, {u"rv20"_s, u"rv10"_s},
                              {u"ac3"_s, u"aac"_s}, {u"ac3"_s}, {u"rv10"_s})});
            OutputContainer avi = make(u"AVI"_s, {}, {}, {}, {}, {u"mpeg4"_s});
            // FfmpegTranslator adds the XVID tag to an Xvid request only for a container with this
            // flag.
            avi.m_usesFourCC = true;
            t.push_back({{u"avi"_s}, {u"avi"_s}, avi});
            t.push_back(
                {{u"asf"_s}, {u"wmv"_s, u"asf"_s}, make(u"ASF"_s, {}, {}, {}, {}, {u"msmpeg4"_s})});
            // The order matters: FfmpegTranslator takes the first encoder that the catalogue has,
            // so "mpeg4" is used only where "libx264" is absent.
            const QStringList h264First = {u"libx264"_s, u"mpeg4"_s};
            OutputContainer quickTime = make(u"QuickTime"_s, {}, {}, {}, {}, h264First);
            // This flag makes FfmpegTranslator add "-movflags +faststart", which moves the index
            // to the front of the file.
            quickTime.m_movableIndex = true;
            t.push_back({{u"mov"_s}, {u"mov"_s}, quickTime});
            OutputContainer mp4 = make(u"MP4"_s, {}, {}, {}, {}, h264First);
            mp4.m_movableIndex = true;
            t.push_back({{u"mp4"_s}, {u"mp4"_s, u"m4v"_s}, mp4});
            // Being audio-only makes FfmpegTranslator pass "-vn" and leave out the video mapping.
            // The empty lists leave the audio codec open.
            OutputContainer m4a = audioOnly(u"M4A"_s, {}, {});
            m4a.m_movableIndex = true;
            t.push_back({{u"ipod"_s}, {u"m4a"_s}, m4a});
            // By convention these extensions are audio files; left open, the
            // ogg muxer would add a Theora stream for a video source.
            t.push_back({{u"opus"_s}, {u"opus"_s}, audioOnly(u"Opus"_s, {}, {})});
            t.push_back({{u"ogg"_s, u"oga"_s}, {u"ogg"_s, u"oga"_s}, audioOnly(u"Ogg"_s, {}, {})});
            t.push_back(
                {{u"matroska"_s}, {u"mkv"_s}, make(u"Matroska"_s, {}, {}, {}, {}, h264First)});
            // Unlike the audio rows around it, this one limits the codec: holdsAudio() is true for
            // "mp3" alone.
            t.push_back({{u"mp3"_s},
                         {u"mp3"_s},
                         audioOnly(u"MP3"_s, {u"mp3"_s}, {u"libmp3lame"_s, u"libshine"_s})});
            t.push_back({{u"wav"_s}, {u"wav"_s}, audioOnly(u"WAV"_s, {}, {})});
            t.push_back({{u"flac"_s}, {u"flac"_s}, audioOnly(u"FLAC"_s, {}, {})});
            t.push_back({{u"adts"_s}, {u"aac"_s}, audioOnly(u"AAC"_s, {}, {})});
            t.push_back({{u"amr"_s}, {u"amr"_s}, audioOnly(u"AMR"_s, {}, {})});
            t.push_back({{u"ac3"_s}, {u"ac3"_s}, audioOnly(u"AC-3"_s, {}, {})});
            t.push_back({{u"mp2"_s}, {u"mp2"_s}, audioOnly(u"MP2"_s, {}, {})});
            return t;
        }();
        return table;
    }
};

// A forced format overrides the extension: "clip.mp4" with the format "avi" gives the AVI row. It
// is compared exactly, so "AVI" in capitals matches no row.
OutputContainer OutputContainer::forOutput(const QString &outputPath, const QString &forcedFormat) {
    // suffix() takes what follows the last dot, so "a.b.MP4" gives "mp4"; a name without a dot
    // gives an empty string, which no row lists.
    const QString extension = QFileInfo(outputPath).suffix().toLower();
    for (const ContainerTable::Row &row : ContainerTable::rows()) {
        const bool matches = forcedFormat.isEmpty() ? row.extensions.contains(extension)
                                                    : row.formats.contains(forcedFormat);
        if (matches)
            return row.container;
    }
    // With no codec lists filled in, this container limits nothing. "clip.webm" is labelled
    // "WEBM", while a forced format is used as its own label.
    OutputContainer any;
    any.m_label = forcedFormat.isEmpty() ? extension.toUpper() : forcedFormat;
    return any;
}

bool OutputContainer::holdsVideo(const QString &codec) const {
    // The audio-only test has to come first, since those containers have an empty video list,
    // which would otherwise accept every codec.
    return !m_audioOnly && (m_videoCodecs.isEmpty() || m_videoCodecs.contains(codec));
}

bool OutputContainer::holdsAudio(const QString &codec) const {
    return m_audioCodecs.isEmpty() || m_audioCodecs.contains(codec);
}
