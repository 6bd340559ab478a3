#pragma once

#include "ContainerTracks.h"
#include "LeftOutNotice.h"
#include "fit/OutputContainer.h"
#include "media/MediaFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ContractCommandLine;

// Which streams of the input the output keeps, as FFmpeg's maps and the
// options of each kept track, and what it leaves out.
//
// Without a choice of tracks (-audio, -subtitles) the output keeps the
// first picture and the first sound, as the converter always did: the
// built-in profiles were made for devices that play one. With either, it
// keeps what the container can hold, as far as the choice goes:
// - every chosen sound track, encoded with the profile's sound codec, or
//   copied where the container holds its codec;
// - every chosen subtitle track, in the container's text form, or as it is
//   where the container holds it (Matroska also holds picture subtitles);
// - for a copied picture, every picture stream the container holds;
// - the cover pictures of a sound file, and Matroska's attached files;
// each sound and subtitle track with its language, title and marks.
// Chapters and tags, with the time the file was made, come through wherever
// the container holds them.
//
// What does not come through is said in one notice, before FFmpeg starts.
class StreamMaps {
public:
    static StreamMaps plan(const ContractCommandLine &line, const MediaFile &input,
                           const OutputContainer &container);

    // Why the choices cannot be converted; empty when they can.
    QString refusal;
    // The maps, first among FFmpeg's output options.
    QStringList maps;
    // Codecs, marks and names of the kept tracks, after the other options.
    QStringList trackOptions;
    QStringList notices;
    // The subtitle track drawn into the picture, by its number among the
    // input's subtitle streams (from 0).
    std::optional<int> drawnSubtitle;
    // The sound tracks mapped by their numbers among the input's sound
    // streams (from 0), in the output's order. Without a choice of tracks
    // none is: the first sound comes, if there is one.
    QList<int> keptSounds;

private:
    using Stream = MediaStream;
    // A cover picture, by its number among all picture streams ("v").
    struct Cover {
        int number;
        QByteArray codec;
    };

    StreamMaps(const ContractCommandLine &line, const MediaFile &input,
               const OutputContainer &container);

    void run();
    void chooseDrawnSubtitle();
    void mapFirstPictureAndSound();
    void mapPictures();
    void mapSounds();
    QList<int> chosenSounds(const QList<Stream> &sounds);
    void mapSubtitles();
    void mapCoverPictures();
    void mapAttachments();
    void noteWhatContainerLacks();
    void clipChapters();
    void keepMarks(const QString &kind, int output, const Stream &stream);
    QList<Cover> coverPictures() const;
    void leaveOutCovers(qsizetype count, const QString &why);

    // Says each track of `tracks` at `numbers` (from 0) left out for `why`.
    void leaveOut(const QList<Stream> &tracks, const QList<int> &numbers, const QString &why);
    QString cannotHold(const QString &what) const;

    const ContractCommandLine &m_line;
    const MediaFile &m_input;
    const OutputContainer &m_container;
    const ContainerTracks m_tracks;
    // A choice of tracks was given: everything the container holds comes.
    const bool m_keepsAll;
    LeftOutNotice m_leftOut;
    int m_keptSubtitles = 0;
    int m_keptPictures = 0;
};
