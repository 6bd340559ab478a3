#pragma once

#include "BatchRequest.h"
#include "ConverterEstimate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

// The expected size and conversion time of each input of a batch, asked of
// the converter one input at a time in the background, and the batch's
// totals. The converter is given each destination's name in a private
// folder of its own, so that nothing it does can touch a real output.
//
// A large batch is not asked about whole: beyond `mostFiles` inputs the
// totals are the asked inputs' scaled up by the size of all the inputs.
class BatchEstimate : public QObject {
    Q_OBJECT
public:
    using Answer = ConverterEstimate::Answer;

    // `mostFiles` 0: every input is asked about.
    BatchEstimate(const BatchRequest &request, const QString &applicationFolder = {},
                  int mostFiles = 0, QObject *parent = nullptr);

    void start();
    // Stops the running question and asks no more; nothing follows.
    void cancel();
    bool isRunning() const { return m_started && !m_finished && !m_cancelled; }
    bool isFinished() const { return m_finished; }

    const BatchRequest &request() const { return m_request; }
    int count() const { return int(m_request.inputs.size()); }
    // The inputs asked about: the first ones, up to `mostFiles`.
    int askedCount() const { return m_asked; }
    int answeredCount() const { return int(m_answers.size()); }
    const Answer &answer(int index) const { return m_answers.at(index); }
    int estimatedCount() const;
    // Whether the totals are scaled up from some of the inputs.
    bool isScaledUp() const { return m_finished && m_asked < count(); }
    // Over the inputs answered with an estimate, scaled up to the whole
    // batch once all asked ones have answered.
    qint64 totalBytes() const;
    double totalSeconds() const;

Q_SIGNALS:
    void fileAnswered(int index);
    void finished();

private:
    double sumOfEstimated(double (*figure)(const Answer &)) const;
    void askNext();
    bool answerWithoutConverter(int index);
    void onAnswered(const Answer &answer);
    void finish();

    BatchRequest m_request;
    QString m_applicationFolder;
    int m_asked = 0;
    QTemporaryDir m_scratch;
    ConverterEstimate m_estimate;
    QList<Answer> m_answers;
    double m_scale = 1;
    bool m_started = false;
    bool m_finished = false;
    bool m_cancelled = false;
};
