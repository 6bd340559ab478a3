/*
 * Picks how a subtitle track is written from its codec name and the kind of subtitles the
 * container takes. Both lists are matched exactly, so a codec in neither gives an empty answer.
 */
#include "SubtitleCodecs.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace SubtitleCodecs {

bool isText(const QByteArray &codec) {
    static const QList<QByteArray> text = {
        "subrip",   "srt",      "ass",       "ssa",        "webvtt",  "mov_text",
        "text",     "microdvd", "subviewer", "subviewer1", "jacosub", "sami",
        "realtext", "stl",      "pjs",       "vplayer",    "mpl2"};
    return text.contains(codec);
}

QString writtenAs(const QByteArray &codec, const ContainerTracks &container) {
    // What Matroska holds as it is.
    static const QList<QByteArray> matroska = {
        "subrip", "ass", "ssa", "webvtt", "dvd_subtitle", "hdmv_pgs_subtitle", "dvb_subtitle"};
    switch (container.subtitles) {
    case ContainerTracks::Subtitles::None:
        return {};
    case ContainerTracks::Subtitles::Text:
        return isText(codec) ? container.textEncoder : QString();
    case ContainerTracks::Subtitles::Matroska:
        // Tested before isText, as some codecs are in both lists: "subrip" is copied, while
        // "mov_text", which is only text, gets textEncoder.
        if (matroska.contains(codec))
            return u"copy"_s;
        return isText(codec) ? container.textEncoder : QString();
    }
    return {};
}

} // namespace SubtitleCodecs
