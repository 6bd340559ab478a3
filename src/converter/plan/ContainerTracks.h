#pragma once

#include "fit/OutputContainer.h"

#include <QString>

// What an output container holds besides one picture and one sound, as
// FFmpeg writes it: more sound tracks, subtitles of which kind, chapters,
// tags, cover pictures, attached files, a turned picture's mark.
struct ContainerTracks {
    enum class Subtitles {
        None,
        Text,     // text only, as textEncoder writes it (mov_text, WebVTT)
        Matroska, // text and pictures, most as they are
    };

    QString label; // the container's name for messages ("MP4")
    // At most this many sound tracks; 0 for any number. A sound file keeps
    // one, as music players play one.
    int soundTracks = 0;
    Subtitles subtitles = Subtitles::None;
    // The encoder for text subtitles the container does not hold as they are.
    QString textEncoder;
    bool holdsChapters = false;
    bool holdsTags = true;
    bool holdsCoverPictures = false;
    bool holdsAttachments = false;
    // Whether a copied picture keeps its mark that it is to be shown turned.
    bool holdsRotation = false;
    // An MP4-family file, which names its tracks by their handler.
    bool namesTracksByHandler = false;

    // `soundEncoder` is the encoder of the sound, empty for FFmpeg's own
    // choice: Ogg keeps chapters beside Opus only.
    static ContainerTracks of(const OutputContainer &container, const QString &soundEncoder);
};
