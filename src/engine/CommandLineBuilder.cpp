#include "CommandLineBuilder.h"

#include "ConversionSettings.h"
#include "ConverterContract.h"

#include <utility>

using namespace Qt::StringLiterals;

CommandLineBuilder::CommandLineBuilder(const ConversionSettings &settings, bool overWrite)
    : m_settings(settings), m_overWrite(overWrite) {}

QString CommandLineBuilder::optionText() const {
    QString text;
    if (m_overWrite)
        text += overwriteOption + u' ';
    for (const SettingInfo &setting : settingTable)
        appendOption(text, setting, m_settings.value(setting.id));
    // Our own options follow the contract's, so that a line without them
    // is exactly the legacy one.
    if (const qint64 bytes = m_settings.maxOutputBytes(); bytes > 0)
        text += QLatin1StringView(ConverterContract::maxSizeOption) + u' ' +
                QString::number(bytes) + u' ';
    if (const int fd = m_settings.inputDescriptor(); fd >= 0)
        text += QLatin1StringView(ConverterContract::inputDescriptorOption) + u' ' +
                QString::number(fd) + u' ';
    return text;
}

QString CommandLineBuilder::text(const QString &converterPath) const {
    QString tree;
    if (!m_settings.outputTree().isEmpty())
        tree = QLatin1StringView(ConverterContract::outputTreeOption) + u" \""_s +
               m_settings.outputTree() + u"\" "_s;
    return converterToken(converterPath) + u' ' + settingInfo(SettingId::SourceFile).option + u' ' +
           quotedFile(SettingId::SourceFile) + u' ' + optionText() + tree +
           quotedFile(SettingId::DestFile);
}

QStringList CommandLineBuilder::arguments() const {
    QStringList args{settingInfo(SettingId::SourceFile).option,
                     m_settings.value(SettingId::SourceFile)};
    // Values go in unquoted, so a value holding blanks becomes several
    // arguments, exactly as the text form splits.
    QString token;
    for (const QChar c : optionText()) {
        if (c == u' ' || c == u'\t') {
            if (!token.isEmpty())
                args.append(std::exchange(token, QString()));
        } else {
            token.append(c);
        }
    }
    if (!token.isEmpty())
        args.append(token);
    // A folder is one argument, blanks and all.
    if (!m_settings.outputTree().isEmpty())
        args << QLatin1StringView(ConverterContract::outputTreeOption) << m_settings.outputTree();
    args.append(m_settings.value(SettingId::DestFile));
    return args;
}

// A given option: its word, then for a valued option a blank and the value;
// each followed by one blank. The files are not options.
void CommandLineBuilder::appendOption(QString &text, const SettingInfo &setting,
                                      const QString &value) {
    if (value.isEmpty())
        return;
    switch (setting.form) {
    case SettingForm::Valued:
        text += setting.option + u' ' + value + u' ';
        break;
    case SettingForm::Flag:
        text += setting.option + u' ';
        break;
    case SettingForm::InputFile:
    case SettingForm::OutputFile:
        break;
    }
}

QString CommandLineBuilder::quotedFile(SettingId file) const {
    return u'"' + m_settings.value(file) + u'"';
}

QString CommandLineBuilder::converterToken(const QString &path) {
    // Linux has no short names: a converter path with blanks is quoted so
    // that the text still names it as one token.
    if (path.contains(u' ') || path.contains(u'\t'))
        return u'"' + path + u'"';
    return path;
}
