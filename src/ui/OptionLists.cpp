/*
 * Builds the fixed texts of eight suggestion lists, from codec names to file extensions, and hands
 * each out as a QStringList. The functions share one pattern: a function-local static list is
 * filled through a common helper on the first call, and later calls return that same list. There
 * is no other state and no required order of calls. The order of the literals is the order a
 * caller receives, since nothing here sorts, filters or checks them.
 */
#include "OptionLists.h"

#include <initializer_list>

namespace {

// Turns plain character literals into QStrings in the order given. The tables can then stay
// compact, without a string macro on every entry. An empty list of items gives an empty
// QStringList, and a repeated item would be kept twice.
QStringList fromLatin1(std::initializer_list<const char *> items) {
    QStringList list;
    // The initializer list counts in unsigned size_t while Qt's containers take the signed
    // qsizetype, hence the explicit cast. Reserving first means the list allocates its storage
    // once instead of growing while it is filled.
    list.reserve(qsizetype(items.size()));
    // Each pointer must be a non-null, zero-terminated literal. Latin-1 maps one byte to one
    // character, so the ASCII entries here come through unchanged; a name typed in UTF-8 with
    // accents would come out garbled.
    for (const char *item : items)
        list.append(QString::fromLatin1(item));
    // The strings own copies of the characters, so the result does not depend on the initializer
    // list, which is gone once the call ends.
    return list;
}

} // namespace

namespace OptionLists {

// The names run alphabetically from "4xm" to "zlib", but "webm", the mpeg and ms names, "pam" and
// "pbm" follow after that. Code that searches this list must therefore not assume it is sorted.
QStringList videoCodecs() {
    // A function-local static is initialised on the first call only, and C++ makes that
    // initialisation safe when several threads arrive at once. It also avoids work at program
    // start and any dependence on the order in which globals are built.
    static const QStringList list = fromLatin1({"4xm",        "8bps",
                                                "asv1",       "asv2",
                                                "camtasia",   "cinepak",
                                                "cljr",       "cyuv",
                                                "dvvideo",    "ffv1",
                                                "ffvhuff",    "flic",
                                                "flv",        "h261",
                                                "h263",       "h263i",
                                                "h263p",      "h264",
                                                "huffyuv",    "idcinvideo",
                                                "indeo3",     "interplayvideo",
                                                "ljpeg",      "loco",
                                                "mdec",       "mjpeg",
                                                "mjpegb",     "pgm",
                                                "pgmyuv",     "png",
                                                "ppm",        "qdraw",
                                                "qpeg",       "qtrle",
                                                "rawvideo",   "roqvideo",
                                                "rpza",       "rv10",
                                                "rv20",       "smc",
                                                "snow",       "sp5x",
                                                "svq1",       "svq3",
                                                "theora",     "truemotion1",
                                                "ultimotion", "vc9",
                                                "vcr1",       "vmdvideo",
                                                "vp3",        "vqavideo",
                                                "wmv1",       "wmv2",
                                                "wmv3",       "wnv1",
                                                "xan_wc3",    "xl",
                                                "xvid",       "zlib",
                                                "webm",       "mpeg1video",
                                                "mpeg2video", "mpeg4",
                                                "mpegvideo",  "msmpeg4",
                                                "msmpeg4v1",  "msmpeg4v2",
                                                "msrle",      "msvideo1",
                                                "mszh",       "pam",
                                                "pbm"});
    // Returned by value, yet cheap: QStringList shares its data implicitly, so the copy only
    // raises a reference count. A caller that changes its copy detaches it first and cannot alter
    // the static list.
    return list;
}

// Related names stand together instead of in alphabetical order: the pcm_ names form one run and
// the adpcm_ names another, while "ac3" comes before "aac". A new name belongs beside its
// relatives to keep a long list easy to scan.
QStringList audioCodecs() {
    static const QStringList list = fromLatin1({"ac3",
                                                "aac",
                                                "alac",
                                                "amr_nb",
                                                "mp2",
                                                "mp3",
                                                "mp3adu",
                                                "mp3on4",
                                                "mace3",
                                                "mace6",
                                                "interplay_dpcm",
                                                "pcm_alaw",
                                                "pcm_mulaw",
                                                "pcm_s16be",
                                                "pcm_s16le",
                                                "pcm_s8",
                                                "pcm_u16be",
                                                "pcm_u16le",
                                                "pcm_u8",
                                                "adpcm_4xm",
                                                "adpcm_adx",
                                                "adpcm_ct",
                                                "adpcm_ea",
                                                "adpcm_ima_dk3",
                                                "adpcm_ima_dk4",
                                                "adpcm_ima_qt",
                                                "adpcm_ima_smjpeg",
                                                "adpcm_ima_wav",
                                                "adpcm_ima_ws",
                                                "adpcm_ms",
                                                "adpcm_swf",
                                                "adpcm_xa",
                                                "real_144",
                                                "real_288",
                                                "roq_dpcm",
                                                "shorten",
                                                "sol_dpcm",
                                                "sonic",
                                                "wmav1",
                                                "wmav2",
                                                "ws_snd1",
                                                "xan_dpcm",
                                                "sonicls",
                                                "vmdaudio",
                                                "g726",
                                                "flac",
                                                "vorbis"});
    return list;
}

// Ascending, each with the suffix "k". The suffix is part of the text, so "768k" does not convert
// with toInt() until it is removed.
QStringList videoBitrates() {
    static const QStringList list =
        fromLatin1({"216k", "360k", "512k", "768k", "1000k", "1200k", "1500k"});
    return list;
}

// Descending. Keeping the rates as text preserves "29.97" exactly as written; code that needs a
// number has to parse it as floating point, because an integer conversion rejects that entry.
QStringList frameRates() {
    static const QStringList list = fromLatin1({"30", "29.97", "25", "24", "11"});
    return list;
}

// Each entry is width, a lower-case "x", then height, without spaces. They are not ordered by
// size: "160x120" follows "1408x1152", and "320x200" comes after "7680x4800", so neither the first
// nor the last entry marks a limit.
QStringList resolutions() {
    static const QStringList list =
        fromLatin1({"128x96",    "176x144",   "352x288",   "704x576",   "1408x1152", "160x120",
                    "320x240",   "640x480",   "800x600",   "1024x768",  "1600x1200", "2048x1536",
                    "1280x1024", "2560x2048", "5120x4096", "852x480",   "1366x768",  "1600x1024",
                    "1920x1200", "2560x1600", "3200x2048", "3840x2400", "6400x4096", "7680x4800",
                    "320x200",   "640x350",   "1280x720",  "1920x1080"});
    return list;
}

// Ascending and with the same "k" suffix as the video bitrates, though the values differ: "512k"
// ends this list but sits in the middle of the other.
QStringList audioBitrates() {
    static const QStringList list =
        fromLatin1({"48k", "64k", "80k", "128k", "192k", "256k", "384k", "512k"});
    return list;
}

// Written out in full, unlike the bitrates: "44100" and not "44.1k", so these entries convert
// directly to whole numbers.
QStringList sampleRates() {
    static const QStringList list = fromLatin1({"8000", "22050", "44100", "48000"});
    return list;
}

// Lower case and with the leading dot. QFileInfo::suffix() returns "mp4" without a dot, so a
// comparison with ".mp4" has to add or strip it. Note that suffix() also keeps the case of the
// file name.
QStringList extensions() {
    static const QStringList list = fromLatin1(
        {".3g2",    ".3gp",  ".aif", ".aifc", ".aiff", ".au",   ".avi", ".snd", ".asf", ".cda",
         ".dvr-ms", ".dv",   ".flv", ".ivf",  ".mpg",  ".mpeg", ".m1v", ".mp2", ".mp3", ".mp4",
         ".mpe",    ".mpv2", ".m3u", ".mpa",  ".mid",  ".midi", ".mov", ".ogg", ".qt",  ".ra",
         ".rm",     ".ram",  ".rmi", ".swf",  ".wma",  ".wmv",  ".wm",  ".wav", ".wmz", ".wms"});
    return list;
}

} // namespace OptionLists
