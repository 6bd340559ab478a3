#include "JobOptions.h"

#include "AVC.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QHash<QString, QString> &valuedOptions() {
    static const QHash<QString, QString> options = {
        {u"-b"_s, u"VideoBitrate"_s},
        {u"-r"_s, u"VideoFrameRate"_s},
        {u"-s"_s, u"VideoSize"_s},
        {u"-vcodec"_s, u"VideoCodec"_s},
        {u"-vtag"_s, u"VideoFourCCTag"_s},
        {u"-aspect"_s, u"VideoAspectRatio"_s},
        {u"-bt"_s, u"VideoBitrateTolerance"_s},
        {u"-f"_s, u"ForceFormat"_s},
        {u"-target"_s, u"TargetFormat"_s},
        {u"-bufsize"_s, u"RateControlBuffer"_s},
        {u"-g"_s, u"GroupOfPictureSize"_s},
        {u"-qscale"_s, u"VideoQuantiserScale"_s},
        {u"-maxrate"_s, u"MaxVideoBitrate"_s},
        {u"-acodec"_s, u"AudioCodec"_s},
        {u"-atag"_s, u"AudioFourCCTag"_s},
        {u"-ab"_s, u"AudioBitrate"_s},
        {u"-ar"_s, u"AudioSamples"_s},
        {u"-ac"_s, u"AudioChannels"_s},
    };
    return options;
}

const QHash<QString, QString> &flagOptions() {
    static const QHash<QString, QString> options = {
        {u"-deinterlace"_s, u"DeInterlace"_s},
        {u"-sameq"_s, u"SameQuality"_s},
    };
    return options;
}

} // namespace

QMap<QString, QString> jobSettings(const AVC &job) {
    const QStringList args = job.converterArguments(false);
    QMap<QString, QString> settings;
    if (args.size() < 3)
        return settings;
    if (!args.at(1).isEmpty())
        settings.insert(u"SourceFile"_s, args.at(1));
    if (!args.last().isEmpty())
        settings.insert(u"DestFile"_s, args.last());
    for (qsizetype i = 2; i < args.size() - 1; ++i) {
        const QString &option = args.at(i);
        if (flagOptions().contains(option))
            settings.insert(flagOptions().value(option), u"on"_s);
        else if (valuedOptions().contains(option) && i + 1 < args.size() - 1)
            settings.insert(valuedOptions().value(option), args.at(++i));
        else
            settings.insert(u"?"_s + option, QString());
    }
    return settings;
}

QMap<QString, QString> settingsFromText(const QString &text) {
    QMap<QString, QString> settings;
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        settings.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return settings;
}
