#pragma once

#include "OutputContainer.h"

#include <QString>
#include <QStringList>

class ContractCommandLine;
class EncoderCatalogue;

// Turns the legacy command line into arguments for current FFmpeg (5.x and
// later), writing to writePath instead of the requested output file.
class FfmpegTranslator {
public:
    struct Result {
        QStringList arguments; // without the program itself
        QStringList notices;   // one line each, shown before FFmpeg starts
    };

    static Result translate(const ContractCommandLine &line, const QString &inputPath,
                            const QString &writePath, EncoderCatalogue &catalogue);

    // A rate or buffer size as current FFmpeg reads it.
    static QString legacyRate(const QString &value);

private:
    FfmpegTranslator(const ContractCommandLine &line, EncoderCatalogue &catalogue);

    Result run(const QString &inputPath, const QString &writePath);
    void addVideo();
    void addTag(const QString &requested, const QString &encoder, QString notice);
    void addFilters(const QString &encoder);
    void addAudio();

    const ContractCommandLine &m_line;
    EncoderCatalogue &m_catalogue;
    OutputContainer m_container;
    Result m_result;
};
