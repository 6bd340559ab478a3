/*
 * Composes a one-line, plain-language description of an output profile from its settings. A note
 * of the profile's own takes precedence; otherwise a picture part, a sound part, a purpose and a
 * size limit are joined in that order. Codec option words pass through one name table first, and
 * later steps compare the resulting display names, so a changed name there must be changed in
 * those comparisons too.
 */
#include "ProfileDescription.h"

#include "ByteSize.h"
#include "ProfileCatalogue.h"

#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

using enum SettingId;

// The first match counts; a setting that is not assigned reads as an empty text, which callers
// take as "not stated".
QString valueOf(const OutputProfile &profile, SettingId setting) {
    for (const SettingAssignment &assignment : profile.assignments) {
        if (assignment.setting == setting)
            return assignment.value;
    }
    return {};
}

// The codec names people know, for the converter's option words.
QString codecName(const QString &codec) {
    static const QHash<QString, QString> names = {
        {u"mpeg4"_s, u"MPEG-4"_s},
        {u"xvid"_s, u"MPEG-4 (XviD)"_s},
        {u"libxvid"_s, u"MPEG-4 (XviD)"_s},
        {u"h264"_s, u"H.264"_s},
        {u"libx264"_s, u"H.264"_s},
        {u"libx265"_s, u"H.265"_s},
        {u"h263"_s, u"H.263"_s},
        {u"mpeg1video"_s, u"MPEG-1"_s},
        {u"mpeg2video"_s, u"MPEG-2"_s},
        {u"wmv2"_s, u"Windows Media 8"_s},
        {u"rv20"_s, u"RealVideo 2"_s},
        {u"libvpx-vp9"_s, u"VP9"_s},
        {u"libsvtav1"_s, u"AV1"_s},
        {u"copy"_s, u"unchanged"_s},
        {u"mp3"_s, u"MP3"_s},
        {u"libmp3lame"_s, u"MP3"_s},
        {u"mp2"_s, u"MP2"_s},
        {u"aac"_s, u"AAC"_s},
        {u"amr_nb"_s, u"AMR-NB"_s},
        {u"pcm_s16le"_s, u"uncompressed PCM"_s},
        {u"wmav2"_s, u"Windows Media"_s},
        {u"ac3"_s, u"AC-3"_s},
        {u"libopus"_s, u"Opus"_s},
        {u"libvorbis"_s, u"Vorbis"_s},
        {u"flac"_s, u"FLAC"_s},
    };
    // A word missing from the table is shown as it is, and an empty one stays empty, which
    // videoPart() relies on to notice that no codec was named.
    return names.value(codec, codec);
}

// What FFmpeg writes into a file of this extension when the profile names
// no codec, and what the file holds in place of a codec it cannot hold
// (MPEG program streams hold MPEG audio, not AAC).
QString usualVideo(const QString &extension) {
    return extension == u".mov"_s ? u"H.264"_s : QString();
}

QString soundFor(const QString &extension, const QString &codec) {
    static const QHash<QString, QString> usual = {
        {u".avi"_s, u"MP3"_s}, {u".mpg"_s, u"MP2"_s}, {u".wmv"_s, u"Windows Media"_s},
        {u".rm"_s, u"AC-3"_s}, {u".mov"_s, u"AAC"_s}, {u".mp3"_s, u"MP3"_s},
    };
    if (codec.isEmpty())
        return usual.value(extension);
    // Such a profile names "aac", yet its line says "MP2 sound"; the iPOD Video entries are
    // described this way.
    if (extension == u".mpg"_s && codec == u"aac"_s)
        return u"MP2"_s;
    return codecName(codec);
}

// `video` is a display name from codecName(), not the option word, so both "h264" and "libx264"
// arrive as "H.264". An extension without a known purpose gives an empty text.
QString purposeOf(const QString &extension, const QString &video) {
    if (extension == u".avi"_s)
        return video == u"H.264"_s ? u"for handheld players that take H.264 in AVI"_s
                                   : u"for old players and DVD players with DivX"_s;
    if (extension == u".mpg"_s)
        return video == u"MPEG-1"_s ? u"plays nearly everywhere, also on old computers"_s
                                    : u"for old portable players"_s;
    static const QHash<QString, QString> purposes = {
        {u".wmv"_s, u"for Windows Media Player"_s},
        {u".rm"_s, u"for RealPlayer"_s},
        {u".mov"_s, u"for QuickTime and Apple devices"_s},
        {u".flv"_s, u"for Flash players on old web pages"_s},
        {u".3gp"_s, u"for old mobile phones"_s},
        {u".3g2"_s, u"for old CDMA mobile phones"_s},
        {u".mp3"_s, u"plays on anything that plays sound"_s},
        {u".wav"_s, u"for sound editors and CDs"_s},
    };
    return purposes.value(extension);
}

QString videoPart(const OutputProfile &profile) {
    QString codec = codecName(valueOf(profile, VideoCodec));
    // The tag only refines plain MPEG-4: "mpeg4" with the tag "xvid" reads "MPEG-4 (XviD)", while
    // the codec "xvid" has that name already.
    if (codec == u"MPEG-4"_s) {
        const QString tag = valueOf(profile, VideoFourCCTag).toLower();
        if (tag == u"divx"_s)
            codec = u"MPEG-4 (DivX)"_s;
        else if (tag == u"xvid"_s)
            codec = u"MPEG-4 (XviD)"_s;
    }
    if (codec.isEmpty())
        codec = usualVideo(profile.extension);
    // FLV holds H.263 in its own, Sorenson form.
    if (codec == u"H.263"_s && profile.extension == u".flv"_s)
        codec = u"Sorenson H.263"_s;
    // valueOf() returns a copy, so the replacement leaves the profile's own "640x480" untouched.
    const QString size = valueOf(profile, VideoSize).replace(u'x', u'\u00d7');
    const QString video = codec.isEmpty() ? u"video"_s : codec + u" video"_s;
    return size.isEmpty() ? video : video + u" at "_s + size;
}

// "MP3 sound (128 kbit/s, 44.1 kHz, stereo)": "128k" and "128" read 128
// kbit/s, 44100 reads 44.1 kHz.
QString soundPart(const OutputProfile &profile) {
    const QString codec = soundFor(profile.extension, valueOf(profile, AudioCodec));
    QString sound = codec.isEmpty() ? u"sound"_s : codec + u" sound"_s;
    QStringList details;
    QString rate = valueOf(profile, AudioBitrate);
    // No bit rate is shown for uncompressed PCM, even where the profile assigns one, as "WAVE
    // Sound (WAV)" does with "128k".
    if (!rate.isEmpty() && codec != u"uncompressed PCM"_s) {
        if (rate.endsWith(u'k'))
            rate.chop(1);
        details.append(rate + u" kbit/s"_s);
    }
    // toInt() gives 0 for an empty or non-numeric text, which drops the detail. Four significant
    // digits keep 22050 as "22.05", and the C locale keeps the decimal point in every language.
    if (const int samples = valueOf(profile, AudioSamples).toInt(); samples > 0)
        details.append(QLocale::c().toString(samples / 1000.0, 'g', 4) + u" kHz"_s);
    // Channel counts other than "1" and "2" are left unmentioned.
    if (const QString channels = valueOf(profile, AudioChannels); channels == u"1"_s)
        details.append(u"mono"_s);
    else if (channels == u"2"_s)
        details.append(u"stereo"_s);
    return details.isEmpty() ? sound : sound + u" ("_s + details.join(u", "_s) + u')';
}

bool isSoundOnly(const OutputProfile &profile) {
    return profile.extension == u".mp3"_s || profile.extension == u".wav"_s;
}

} // namespace

QString profileDescription(const OutputProfile &profile) {
    if (!profile.description.isEmpty())
        return profile.description;
    // Has to come before the general case, where an entry with no assignments and no extension
    // would read just "Video, sound".
    if (profile.name == customFormatName())
        return u"Your own choice of codecs, picture size and rates, set in the video and audio "
               u"options"_s;
    // "AVI (MPEG4-XviD-Best Quality)" gives "MPEG-4 (XviD) video at 1024×768, MP3 sound (128
    // kbit/s, 44.1 kHz, stereo)"; its sound codec comes from the extension, as none is assigned.
    const QString made = isSoundOnly(profile) ? soundPart(profile)
                                              : videoPart(profile) + u", "_s + soundPart(profile);
    const QString purpose = purposeOf(profile.extension, codecName(valueOf(profile, VideoCodec)));
    QString line = purpose.isEmpty() ? made : made + u": "_s + purpose;
    if (profile.maxSize > 0)
        line += u", each file at most "_s + ByteSize::shown(profile.maxSize);
    // The line may start with a lower-case word: the codec "copy" yields "unchanged video", shown
    // as "Unchanged video". Only the first character is raised, so names further on keep their
    // spelling.
    return line.left(1).toUpper() + line.mid(1);
}
