/*
 * Holds the list of known media extensions and tests file names against it, through a hash set
 * built from that list at the first test.
 */
#include "MediaExtensions.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace MediaExtensions {

const QStringList &all() {
    static const QStringList extensions{
        // Video containers.
        u"mp4"_s, u"m4v"_s, u"mkv"_s, u"webm"_s, u"mov"_s, u"qt"_s, u"avi"_s, u"divx"_s, u"wmv"_s,
        u"asf"_s, u"flv"_s, u"f4v"_s, u"mpg"_s, u"mpeg"_s, u"mpe"_s, u"vob"_s, u"ts"_s, u"m2ts"_s,
        u"mts"_s, u"3gp"_s, u"3g2"_s, u"ogv"_s, u"rm"_s, u"rmvb"_s, u"dv"_s, u"mxf"_s,
        // Sound.
        u"mp3"_s, u"mp2"_s, u"m4a"_s, u"m4b"_s, u"aac"_s, u"ac3"_s, u"dts"_s, u"flac"_s, u"wav"_s,
        u"ogg"_s, u"oga"_s, u"opus"_s, u"spx"_s, u"wma"_s, u"aiff"_s, u"aif"_s, u"aifc"_s, u"au"_s,
        u"snd"_s, u"ape"_s, u"wv"_s, u"tta"_s, u"mka"_s, u"amr"_s, u"awb"_s, u"ra"_s};
    return extensions;
}

bool matches(const QString &fileName) {
    static const QSet<QString> lookup(all().cbegin(), all().cend());
    // The last dot counts, so "a.b.MP4" is looked up as "mp4". Requiring a position above 0 turns
    // away names without a dot (-1) and names such as ".mp4" that are nothing but an extension.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 && lookup.contains(fileName.mid(dot + 1).toLower());
}

} // namespace MediaExtensions
