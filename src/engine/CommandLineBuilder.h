#pragma once

#include "SettingTable.h"

#include <QString>
#include <QStringList>

class ConversionSettings;

// Turns the settings of one conversion into the converter's command line:
// the exact text (shown and tested) and the argument vector the converter is
// started with.
class CommandLineBuilder {
public:
    CommandLineBuilder(const ConversionSettings &settings, bool overWrite);

    // Every option in use, in the fixed order, each followed by one blank;
    // a size limit and the input's descriptor last.
    QString optionText() const;
    // The whole command line: converter, input, options, the output tree's
    // folder between double quotes, output.
    QString text(const QString &converterPath) const;
    // -i, the input, the option tokens split at blanks, the output tree's
    // option and folder, the output.
    QStringList arguments() const;

private:
    static void appendOption(QString &text, const SettingInfo &setting, const QString &value);
    // The file setting between double quotes, as the text form shows it.
    QString quotedFile(SettingId file) const;
    static QString converterToken(const QString &path);

    const ConversionSettings &m_settings;
    bool m_overWrite;
};
