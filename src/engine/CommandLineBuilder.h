#pragma once

#include <QString>
#include <QStringList>

struct ConversionSettings;

// Turns the settings of one conversion into the converter's command line:
// the exact text (shown and tested) and the argument vector the converter is
// started with.
class CommandLineBuilder {
public:
    CommandLineBuilder(const ConversionSettings &settings, bool overWrite);

    // Every option in use, in the fixed order, each followed by one blank.
    QString optionText() const;
    // The whole command line: converter, input, options, output.
    QString text(const QString &converterPath) const;
    // -i, the input, the option tokens split at blanks, the output.
    QStringList arguments() const;

private:
    static void appendValued(QString &text, QLatin1StringView option, const QString &value);
    static void appendFlag(QString &text, QLatin1StringView option, bool on);
    static QString quoted(const QString &path);

    const ConversionSettings &m_settings;
    bool m_overWrite;
};
