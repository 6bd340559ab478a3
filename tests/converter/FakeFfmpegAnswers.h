#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Answers the questions the converter asks FFmpeg, from a few facts given
// by a test, in FFmpeg's own words. What a test does not give gets no
// answer, as from an FFmpeg that printed nothing.
struct FakeFfmpegAnswers {
    QStringList libraryEncoders;           // `-encoders` lists these
    QStringList decoders;                  // `-decoders` lists these
    QStringList encodersOnlyRead;          // `-h encoder=X`: known, no encoder
    QHash<QString, QString> encoderLimits; // `-h encoder=X`: these "Supported" lines
    QStringList experimental;              // `-h encoder=X` calls these experimental
    QHash<QString, QString> muxerHelp;     // `-h muxer=X`: this text
    QHash<QString, QString> formats;       // extension: the format FFmpeg writes
    QStringList unwritable;                // extensions FFmpeg has no format for
    QStringList filters;                   // `-filters` lists these; empty: no answer

    QString operator()(const QStringList &arguments) const {
        const QString question = arguments.join(u' ');
        if (question == QStringLiteral("-encoders"))
            return encoderListing(libraryEncoders);
        if (question == QStringLiteral("-decoders"))
            return encoderListing(decoders);
        if (question == QStringLiteral("-filters"))
            return filterListing(filters);
        if (question.startsWith(QStringLiteral("-h encoder=")))
            return encoderHelp(question.mid(11));
        if (question.startsWith(QStringLiteral("-h muxer=")))
            return muxerHelp.value(question.mid(9));
        const QString probe = arguments.isEmpty() ? QString() : arguments.constLast();
        if (probe.startsWith(QStringLiteral("/dev/null/probe.")))
            return formatAnswer(probe, probe.mid(16));
        return {};
    }

    QString encoderHelp(const QString &name) const {
        if (encodersOnlyRead.contains(name))
            return QStringLiteral("Codec '%1' is known to FFmpeg, but no encoders for it are "
                                  "available.\n")
                .arg(name);
        if (!encoderLimits.contains(name))
            return {};
        return QStringLiteral("Encoder %1 [%1]:\n    General capabilities: %2\n%3\n")
            .arg(name, experimental.contains(name) ? QStringLiteral("exp") : QStringLiteral("none"),
                 encoderLimits.value(name));
    }

    QString formatAnswer(const QString &probe, const QString &extension) const {
        if (formats.contains(extension))
            return QStringLiteral("Output #0, %1, to '%2':\nOutput file #0 does not contain any "
                                  "stream\n")
                .arg(formats.value(extension), probe);
        if (unwritable.contains(extension))
            return QStringLiteral("[NULL @ 0x55fd5bbec9c0] Unable to find a suitable output "
                                  "format for '%1'\n%1: Invalid argument\n")
                .arg(probe);
        return {};
    }

    static QString filterListing(const QStringList &names) {
        if (names.isEmpty())
            return {};
        QString text = QStringLiteral("Filters:\n  T.. = Timeline support\n  | = Source or sink "
                                      "filter\n");
        for (const QString &name : names)
            text += QStringLiteral(" ..C %1    V->V       some description\n").arg(name);
        return text;
    }

    static QString encoderListing(const QStringList &names) {
        QString text = QStringLiteral("Encoders:\n V..... = Video\n A..... = Audio\n ------\n");
        for (const QString &name : names)
            text += QStringLiteral(" V....D %1    some description\n").arg(name);
        return text;
    }
};
