/*
 * Works out, from FFmpeg's name for the output format, what the file can hold besides picture and
 * sound. It starts from the defaults of ContainerTracks and each branch changes only what differs,
 * so a muxer that no branch or list names holds tags and nothing more.
 */
#include "ContainerTracks.h"

#include "fit/EncoderNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool isIsoMedia(const QString &muxer) {
    static const QStringList iso = {u"mp4"_s, u"mov"_s, u"3gp"_s, u"3g2"_s, u"ipod"_s};
    return iso.contains(muxer);
}

} // namespace

ContainerTracks ContainerTracks::of(const OutputContainer &container, const QString &soundEncoder) {
    const QString muxer = container.muxer();
    ContainerTracks c;
    c.label = container.label();
    // Set apart from the muxer branches, since one muxer may serve both sound files and files with
    // a picture.
    if (container.isAudioOnly())
        c.soundTracks = 1;
    if (isIsoMedia(muxer)) {
        c.holdsChapters = true;
        c.holdsRotation = true;
        c.namesTracksByHandler = true;
        c.holdsCoverPictures = muxer == u"ipod"_s;
        // Within this family "ipod" is the exception: it takes cover pictures but no subtitles,
        // and the others the reverse.
        if (muxer != u"ipod"_s) {
            c.subtitles = Subtitles::Text;
            c.textEncoder = u"mov_text"_s;
        }
    } else if (muxer == u"matroska"_s) {
        c.subtitles = Subtitles::Matroska;
        c.textEncoder = u"srt"_s;
        c.holdsChapters = true;
        c.holdsAttachments = true;
    } else if (muxer == u"webm"_s) {
        c.subtitles = Subtitles::Text;
        c.textEncoder = u"webvtt"_s;
        c.holdsChapters = true;
    } else if (muxer == u"opus"_s) {
        c.holdsChapters = true;
    } else if (muxer == u"ogg"_s) {
        // The only branch that depends on the sound encoder, so the answer has to be worked out
        // again when that changes.
        c.holdsChapters = EncoderNames::codecOf(soundEncoder) == u"opus"_s;
    } else if (muxer == u"mp3"_s) {
        c.holdsChapters = true;
        c.holdsCoverPictures = true;
    } else if (muxer == u"flac"_s) {
        c.holdsCoverPictures = true;
    } else {
        // Raw streams and MPEG program streams carry no tags at all.
        static const QStringList untagged = {u"mpeg"_s, u"mpeg1video"_s, u"mpeg2video"_s,
                                             u"ivf"_s,  u"adts"_s,       u"ac3"_s,
                                             u"amr"_s,  u"mp2"_s,        u"dv"_s};
        // Tags are on by default and are turned off here only; a format without tags has to be in
        // this list.
        c.holdsTags = !untagged.contains(muxer);
    }
    return c;
}
