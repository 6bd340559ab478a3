#pragma once

#include "OutputContainer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ContractCommandLine;
class EncoderCatalogue;

// Turns the legacy command line into arguments for current FFmpeg (5.x and
// later).
class FfmpegTranslator {
public:
    struct Result {
        QStringList options; // what goes between the input and the output
        QStringList notices; // one line each, shown before FFmpeg starts

        // FFmpeg's whole argument vector, without the program itself. The
        // names are raw bytes, passed on as they are.
        QList<QByteArray> arguments(const QByteArray &inputName, const QByteArray &writeName) const;
    };

    static Result translate(const ContractCommandLine &line, EncoderCatalogue &catalogue);

    // A rate or buffer size as current FFmpeg reads it.
    static QString legacyRate(const QString &value);

private:
    FfmpegTranslator(const ContractCommandLine &line, EncoderCatalogue &catalogue);

    Result run();
    void addVideo();
    void addTag(const QString &requested, const QString &encoder, QString notice);
    void addFilters(const QString &encoder);
    void addAudio();

    const ContractCommandLine &m_line;
    EncoderCatalogue &m_catalogue;
    OutputContainer m_container;
    Result m_result;
};
