#pragma once

#include "PictureFilters.h"
#include "SizeBudget.h"
#include "fit/EncoderChoice.h"
#include "fit/OutputContainer.h"
#include "media/MediaFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class ContractCommandLine;
class FfmpegCapabilities;

// Turns the legacy command line into arguments for current FFmpeg (5.x and
// later).
//
// What the chosen encoder or container cannot take as given is fitted to
// the nearest value they take (sample rate, channels, bit rate, picture
// size, picture format, frame rate), each change with a one-line notice.
// What cannot be fitted is refused before FFmpeg starts, with a message that
// names the choice and suggests one that works.
//
// Which tracks of the input come through, and what is said of those that
// do not, is StreamMaps'; what the picture passes through is
// PictureFilters'.
class FfmpegTranslator {
public:
    struct Result {
        QStringList inputOptions; // what goes before the input
        QStringList options;      // what goes between the input and the output
        QStringList notices;      // one line each, shown before FFmpeg starts
        // Why nothing can be converted, and what to choose instead; empty
        // when FFmpeg can be started.
        QString refusal;
        // What will be written, for messages about the run.
        QString videoEncoder;
        QString audioEncoder;
        OutputContainer container;
        // The input's sound tracks the maps name, by their numbers (from
        // 0); empty without a choice of tracks, where the first comes, if
        // there is one (StreamMaps::keptSounds).
        QList<int> soundTracks;
        // The input's format as FFmpeg's probe found it, for messages, and
        // what the input holds.
        QString inputFormat;
        bool inputFormatGuessed = false;
        MediaFile listing;
        // For a size limit: the most bytes the file may hold (0 for none),
        // and the budget the options follow.
        qint64 maxBytes = 0;
        SizeBudget budget;

        // FFmpeg's whole argument vector, without the program itself. The
        // names are raw bytes, passed on as they are.
        QList<QByteArray> arguments(const QByteArray &inputName, const QByteArray &writeName) const;
        // The value FFmpeg takes for an output option ("-s"): the one after
        // its last use; empty when it is not given.
        QString optionValue(const QString &option) const;
        // The frames a second FFmpeg writes of `input`: the -r option's,
        // else the input's first picture's; 0 when neither is known.
        double frameRate(const MediaFile &input) const;
    };

    // `input` is what FFmpeg lists of the input; not isListed when it could
    // not be listed. `sizeFilters` are further parts of the video filter
    // chain, after deinterlacing.
    static Result translate(const ContractCommandLine &line, FfmpegCapabilities &capabilities,
                            const MediaFile &input = {}, const QStringList &sizeFilters = {});

    // A rate or buffer size as current FFmpeg reads it.
    static QString legacyRate(const QString &value);

private:
    FfmpegTranslator(const ContractCommandLine &line, FfmpegCapabilities &capabilities,
                     const MediaFile &input, const QStringList &sizeFilters);

    Result run();
    std::optional<EncoderChoice> chooseEncoder(EncoderNames::Kind kind, const QString &requested);
    QString pictureWriter(const QString &encoder);
    void addVideo();
    void addTag(const QString &requested, const QString &encoder, QString notice);
    void fitPicture(const QString &encoder);
    void fitDv();
    void fitFrameRate(const QString &encoder);
    void addPictureFormat(const QString &encoder, const QString &wanted);
    void addFilters(const QString &encoder);
    PictureFilters pictureFilters(const QString &encoder);
    const MediaStream *picture() const { return m_picture ? &*m_picture : nullptr; }
    void addAudio();
    void fitSound(const QString &encoder);
    int fitSampleRate(const QString &encoder, const QList<int> &encoderRates);
    int fitChannels(const QString &encoder, const QSet<int> &encoderCounts);

    bool refuseLowRate(const QString &option,
                       QString (*refusal)(const QString &given, const QString &ffmpegValue));
    void refuse(const QString &message);

    const ContractCommandLine &m_line;
    FfmpegCapabilities &m_capabilities;
    const MediaFile &m_input;
    const QStringList &m_sizeFilters;
    OutputContainer m_container;
    // Values that replace the command line's own for these options.
    QHash<QString, QString> m_fitted;
    // The sample rates the chosen picture format leaves (DV's); empty: the
    // container's.
    QList<int> m_sampleRatesOfPicture;
    // The input's first picture, when the input was listed.
    std::optional<MediaStream> m_picture;
    // The picture format the encoder is given; empty: FFmpeg's choice.
    QString m_pictureFormat;
    // The subtitle track drawn into the picture (StreamMaps).
    std::optional<int> m_drawnSubtitle;
    Result m_result;
};
