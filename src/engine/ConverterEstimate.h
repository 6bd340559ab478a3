#pragma once

#include "ConverterNotices.h"
#include "ConverterProcess.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Asks the converter what one conversion would give, without converting
// (ConverterContract::estimateMode): the expected size of the output and
// the time the conversion takes, or why the converter would refuse it. The
// converter is started as every conversion starts it, so that it stops
// with this program and shares FFmpeg's answers with the conversions.
class ConverterEstimate : public QObject {
    Q_OBJECT
public:
    struct Answer {
        enum class Kind {
            Estimated,   // bytes and seconds hold the estimate
            Refused,     // the converter would refuse the conversion: reason says why
            Unavailable, // the converter has no estimate (reason says why), but would convert
            Unanswered   // the converter could not be asked: missing, failed, too slow
        };
        Kind kind = Kind::Unanswered;
        qint64 bytes = -1;
        double seconds = -1;
        QString reason;
        // The converter's notices about the conversion, without its name.
        QStringList notices;
    };

    // Longer than the estimate's own few seconds: FFmpeg's questions and a
    // slow disk come first.
    static constexpr int timeLimitMs = 60000;

    explicit ConverterEstimate(QObject *parent = nullptr);

    // `arguments` are those of the conversion (AVC::converterArguments).
    // A running estimate is stopped first, and gives no answer.
    void start(const QString &converterPath, const QStringList &arguments);
    // Stops a running estimate; no answer follows.
    void cancel();
    bool isRunning() const;

    // "No estimate: " and the reason, as the converter says it.
    static QString noEstimateText(const QString &reason);

    // The answer in the converter's output, as it ended.
    static Answer answerOf(const QByteArray &output, ConverterProcess::Outcome outcome,
                           int exitStatus, const QString &detail);

Q_SIGNALS:
    // Once for each start that was not stopped.
    void answered(const ConverterEstimate::Answer &answer);

private:
    void onEnded(ConverterProcess::Outcome outcome, const QString &detail);
    void onTimeout();

    ConverterProcess *m_process = nullptr;
    QByteArray m_output;
    QTimer m_limit;
    bool m_timedOut = false;
};

Q_DECLARE_METATYPE(ConverterEstimate::Answer)
