#include "BatchEstimate.h"

#include "AVC.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

BatchEstimate::BatchEstimate(const BatchRequest &request, const QString &applicationFolder,
                             int mostFiles, QObject *parent)
    : QObject(parent), m_request(request), m_applicationFolder(applicationFolder),
      m_asked(mostFiles > 0 ? std::min(mostFiles, int(request.inputs.size()))
                            : int(request.inputs.size())) {
    connect(&m_estimate, &ConverterEstimate::answered, this, &BatchEstimate::onAnswered);
}

void BatchEstimate::start() {
    if (std::exchange(m_started, true))
        return;
    askNext();
}

void BatchEstimate::cancel() {
    m_cancelled = true;
    m_estimate.cancel();
}

int BatchEstimate::estimatedCount() const {
    return int(std::count_if(m_answers.cbegin(), m_answers.cend(), [](const Answer &answer) {
        return answer.kind == Answer::Kind::Estimated;
    }));
}

qint64 BatchEstimate::totalBytes() const {
    return qint64(sumOfEstimated([](const Answer &answer) { return double(answer.bytes); }));
}

double BatchEstimate::totalSeconds() const {
    return sumOfEstimated([](const Answer &answer) { return answer.seconds; });
}

// A figure of every answer with an estimate, added up and scaled up.
double BatchEstimate::sumOfEstimated(double (*figure)(const Answer &)) const {
    double sum = 0;
    for (const Answer &answer : m_answers) {
        if (answer.kind == Answer::Kind::Estimated)
            sum += figure(answer);
    }
    return sum * m_scale;
}

// Inputs that need no converter's answer are answered at once, in turn.
void BatchEstimate::askNext() {
    while (!m_cancelled && answeredCount() < m_asked) {
        const int index = answeredCount();
        if (!answerWithoutConverter(index))
            return;
        Q_EMIT fileAnswered(index);
    }
    if (!m_cancelled)
        finish();
}

// Starts the converter for the input, or answers without it: a file the
// batch copies is its own size, and choices the request refuses give its
// warning.
bool BatchEstimate::answerWithoutConverter(int index) {
    const QString &input = m_request.inputs.at(index);
    if (m_request.copies.contains(input)) {
        m_answers.append({Answer::Kind::Estimated, QFileInfo(input).size(), 0, {}, {}});
        return true;
    }
    AVC job(nullptr);
    if (!m_applicationFolder.isEmpty())
        job.setApplicationFolder(m_applicationFolder);
    QString refusal;
    const auto keep = [&refusal](const QString &, const QString &text) { refusal = text; };
    if (!prepareConversion(job, m_request.choicesFor(input), keep)) {
        m_answers.append({Answer::Kind::Refused, -1, -1, refusal, {}});
        return true;
    }
    QStringList arguments = job.converterArguments(true);
    if (m_scratch.isValid())
        arguments.last() = QDir(m_scratch.path()).filePath(QFileInfo(arguments.last()).fileName());
    m_estimate.start(job.converterPath(), arguments);
    return false;
}

void BatchEstimate::onAnswered(const Answer &answer) {
    m_answers.append(answer);
    Q_EMIT fileAnswered(answeredCount() - 1);
    askNext();
}

// The inputs not asked about are taken to be like the asked ones, byte for
// byte of input.
void BatchEstimate::finish() {
    if (std::exchange(m_finished, true))
        return;
    if (m_asked < count()) {
        qint64 asked = 0;
        qint64 unasked = 0;
        for (int i = 0; i < count(); ++i) {
            const qint64 size = QFileInfo(m_request.inputs.at(i)).size();
            if (i >= m_asked)
                unasked += size;
            else if (m_answers.at(i).kind == Answer::Kind::Estimated)
                asked += size;
        }
        m_scale = asked > 0 ? double(asked + unasked) / double(asked) : 1;
    }
    Q_EMIT finished();
}
