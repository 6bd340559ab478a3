#include "ExtensionSuggestion.h"

#include "capabilities/FfmpegCapabilities.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace ExtensionSuggestion {

namespace {

// Files of these kinds hold no media FFmpeg writes: a CD track's shortcut,
// MIDI notes, a playlist, a player's skin, a link to a stream, a recorder's
// own format. The nearest media file takes their place.
QStringList nearest(const QString &extension) {
    static const QHash<QString, QStringList> near = {
        {u"cda"_s, {u"wav"_s}},
        {u"mid"_s, {u"wav"_s, u"mp3"_s}},
        {u"midi"_s, {u"wav"_s, u"mp3"_s}},
        {u"rmi"_s, {u"wav"_s, u"mp3"_s}},
        {u"m3u"_s, {u"mp3"_s}},
        {u"pls"_s, {u"mp3"_s}},
        {u"wms"_s, {u"wmv"_s}},
        {u"wmz"_s, {u"wmv"_s}},
        {u"wmx"_s, {u"wmv"_s}},
        {u"dvr-ms"_s, {u"wmv"_s}},
        {u"ram"_s, {u"rm"_s}},
        {u"rpm"_s, {u"rm"_s}},
    };
    return near.value(extension.toLower()) + QStringList{u"avi"_s, u"mkv"_s, u"mp4"_s};
}

} // namespace

QString refusal(const QString &extension, FfmpegCapabilities &capabilities) {
    const QString problem =
        extension.isEmpty()
            ? u"The output file has no extension, so FFmpeg cannot tell which format to write."_s
            : u"This FFmpeg cannot write .%1 files: it has no format of that name."_s.arg(
                  extension);
    const QString choose =
        extension.isEmpty() ? u" Choose an extension"_s : u" Choose another extension"_s;
    for (const QString &candidate : nearest(extension)) {
        if (capabilities.format(candidate).answer == FormatProbe::Answer::Writable)
            return problem + choose + u", for example .%1."_s.arg(candidate);
    }
    return problem + choose + u'.';
}

} // namespace ExtensionSuggestion
