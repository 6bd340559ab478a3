/*
 * Decides from an output's name and its forced format whether FFmpeg would spread it over several
 * files. Some formats do so by themselves, whatever the name; the image formats do so only when
 * the name also holds a frame number pattern. The extension stands in for the format when none is
 * forced.
 */
#include "MultiFileOutput.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Muxers that always write more than one file.
const QStringList &multiFileFormats() {
    static const QStringList names = {
        u"segment"_s,         u"ssegment"_s, u"stream_segment"_s, u"hls"_s, u"dash"_s, u"hds"_s,
        u"smoothstreaming"_s, u"tee"_s,      u"webm_chunk"_s,
    };
    return names;
}

// Extensions by which FFmpeg picks one of them.
const QStringList &multiFileExtensions() {
    static const QStringList names = {u"m3u8"_s, u"mpd"_s, u"chk"_s};
    return names;
}

// Extensions by which FFmpeg picks its image sequence writer.
const QStringList &imageExtensions() {
    static const QStringList names = {
        u"bmp"_s,  u"dpx"_s, u"exr"_s,   u"jls"_s,  u"jpeg"_s, u"jpg"_s,    u"jxl"_s,  u"ljpg"_s,
        u"pam"_s,  u"pbm"_s, u"pcx"_s,   u"pfm"_s,  u"pgm"_s,  u"pgmyuv"_s, u"phm"_s,  u"png"_s,
        u"ppm"_s,  u"sgi"_s, u"tga"_s,   u"tif"_s,  u"tiff"_s, u"jp2"_s,    u"j2c"_s,  u"j2k"_s,
        u"xwd"_s,  u"sun"_s, u"ras"_s,   u"rs"_s,   u"im1"_s,  u"im8"_s,    u"im24"_s, u"sunras"_s,
        u"vbn"_s,  u"xbm"_s, u"xface"_s, u"pix"_s,  u"y"_s,    u"avif"_s,   u"qoi"_s,  u"hdr"_s,
        u"wbmp"_s, u"gif"_s, u"webp"_s,  u"apng"_s,
    };
    return names;
}

QString extensionOf(QByteArrayView name) {
    const qsizetype slash = name.lastIndexOf('/');
    const qsizetype dot = name.lastIndexOf('.');
    // A dot before the last slash belongs to a folder: "v1.2/out" has no extension, while
    // "v1.2/out.PNG" gives "png".
    if (dot < 0 || dot < slash)
        return {};
    return QString::fromUtf8(name.sliced(dot + 1)).toLower();
}

} // namespace

bool MultiFileOutput::hasFrameNumberPattern(QByteArrayView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != '%')
            continue;
        // "%%" stands for a plain percent sign, so both are skipped: "100%%d.png" holds no
        // pattern, while "out%03d.png" does.
        if (i + 1 < name.size() && name[i + 1] == '%') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < name.size() && name[j] >= '0' && name[j] <= '9')
            ++j;
        if (j < name.size() && name[j] == 'd')
            return true;
    }
    return false;
}

bool MultiFileOutput::isMultiFile(QByteArrayView outputName, const QString &forcedFormat) {
    const QString format = forcedFormat.toLower();
    // A format that splits its output by itself needs no pattern, so it is tested before the name.
    if (multiFileFormats().contains(format))
        return true;
    if (!hasFrameNumberPattern(outputName))
        return format.isEmpty() && multiFileExtensions().contains(extensionOf(outputName));
    if (format == u"image2"_s)
        return true;
    // A forced format overrides the extension: "out%03d.png" is an image sequence with no format
    // or with "image2", but not with "mp4".
    return format.isEmpty() && imageExtensions().contains(extensionOf(outputName));
}
