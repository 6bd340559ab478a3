#pragma once

#include "CliOptions.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

// Parses trellin-convert's arguments (the program name first).
class CommandLine {
public:
    // False on bad usage; errorText() then says why.
    bool parse(const QStringList &arguments);

    const CliOptions &options() const { return m_options; }
    QString errorText() const { return m_error; }

    static QString helpText();

private:
    bool fail(const QString &message);
    bool readJobs(const QString &value);
    bool readMaxSize(const QString &value);
    void readLibraryOptions(const QCommandLineParser &parser);
    bool readCustomOptions(const QCommandLineParser &parser);
    bool checkConsistency(const QCommandLineParser &parser);
    bool checkSaveProfile();

    CliOptions m_options;
    QString m_error;
};
