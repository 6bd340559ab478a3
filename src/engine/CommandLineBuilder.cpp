#include "CommandLineBuilder.h"

#include "ConversionSettings.h"

#include <utility>

using namespace Qt::StringLiterals;

CommandLineBuilder::CommandLineBuilder(const ConversionSettings &settings, bool overWrite)
    : m_settings(settings), m_overWrite(overWrite) {}

QString CommandLineBuilder::optionText() const {
    const ConversionSettings &s = m_settings;
    QString text;
    appendFlag(text, "-y"_L1, m_overWrite);
    appendValued(text, "-b"_L1, s.videoBitrate);
    appendValued(text, "-r"_L1, s.videoFrameRate);
    appendValued(text, "-s"_L1, s.videoSize);
    appendValued(text, "-vcodec"_L1, s.videoCodec);
    appendValued(text, "-vtag"_L1, s.videoFourCCTag);
    appendValued(text, "-aspect"_L1, s.videoAspectRatio);
    appendValued(text, "-bt"_L1, s.videoBitrateTolerance);
    appendValued(text, "-f"_L1, s.forceFormat);
    appendValued(text, "-target"_L1, s.targetFormat);
    appendValued(text, "-bufsize"_L1, s.rateControlBuffer);
    appendValued(text, "-g"_L1, s.groupOfPictureSize);
    appendValued(text, "-qscale"_L1, s.videoQuantiserScale);
    appendValued(text, "-maxrate"_L1, s.maxVideoBitrate);
    appendFlag(text, "-deinterlace"_L1, s.deInterlace);
    appendFlag(text, "-sameq"_L1, s.sameQuality);
    appendValued(text, "-acodec"_L1, s.audioCodec);
    appendValued(text, "-atag"_L1, s.audioFourCCTag);
    appendValued(text, "-ab"_L1, s.audioBitrate);
    appendValued(text, "-ar"_L1, s.audioSamples);
    appendValued(text, "-ac"_L1, s.audioChannels);
    return text;
}

QString CommandLineBuilder::text(const QString &converterPath) const {
    return quoted(converterPath) + " -i \""_L1 + m_settings.sourceFile + "\" "_L1 + optionText() +
           u'"' + m_settings.destFile + u'"';
}

QStringList CommandLineBuilder::arguments() const {
    QStringList args{u"-i"_s, m_settings.sourceFile};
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
    args.append(m_settings.destFile);
    return args;
}

void CommandLineBuilder::appendValued(QString &text, QLatin1StringView option,
                                      const QString &value) {
    if (value.isEmpty())
        return;
    text += option + u' ' + value + u' ';
}

void CommandLineBuilder::appendFlag(QString &text, QLatin1StringView option, bool on) {
    if (on)
        text += option + u' ';
}

QString CommandLineBuilder::quoted(const QString &path) {
    // Linux has no short names: a converter path with blanks is quoted so
    // that the text still names it as one token.
    if (path.contains(u' ') || path.contains(u'\t'))
        return u'"' + path + u'"';
    return path;
}
