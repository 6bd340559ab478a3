/*
 * Lets tests compare a job's whole configuration as a map. jobSettings reads the converter
 * arguments back into setting names and values, and settingsFromText builds the expected map from
 * short text.
 */
#include "JobOptions.h"

#include "AVC.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QMap<QString, QString> jobSettings(const AVC &job) {
    const QStringList args = job.converterArguments(false);
    QMap<QString, QString> settings;
    // The list has the source as its second word and the destination as its last, so anything
    // shorter cannot hold both.
    if (args.size() < 3)
        return settings;
    if (!args.at(1).isEmpty())
        settings.insert(settingInfo(SettingId::SourceFile).name, args.at(1));
    if (!args.last().isEmpty())
        settings.insert(settingInfo(SettingId::DestFile).name, args.last());
    // Stops before the destination. For "-i a -ac 2 b" the loop meets "-ac" at index 2, takes the
    // "2" at index 3 as its value and ends.
    for (qsizetype i = 2; i < args.size() - 1; ++i) {
        const QString &option = args.at(i);
        const std::optional<SettingId> id = settingByOption(option);
        // A word that is no setting, or a valued option with no value left, is kept under a "?"
        // key, so that it shows up as a difference.
        const SettingInfo *setting = id ? &settingInfo(*id) : nullptr;
        if (setting && setting->form == SettingForm::Flag)
            settings.insert(setting->name, u"on"_s);
        else if (setting && setting->form == SettingForm::Valued && i + 1 < args.size() - 1)
            settings.insert(setting->name, args.at(++i));
        else
            settings.insert(u"?"_s + option, QString());
    }
    return settings;
}

QMap<QString, QString> settingsFromText(const QString &text) {
    QMap<QString, QString> settings;
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        // Only the first equals sign separates, so a value may contain more of them.
        const qsizetype eq = pair.indexOf(u'=');
        settings.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return settings;
}
