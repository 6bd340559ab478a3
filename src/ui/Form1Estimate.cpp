#include "Form1.h"

#include "BatchEstimate.h"
#include "CountText.h"
#include "EstimateLine.h"
#include "EstimateText.h"
#include "StatusLine.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using Answer = BatchEstimate::Answer;

// The batch's tooltip names at most this many files.
constexpr int mostDetails = 20;

// Why a file has no estimate: the converter's refusal, or what kept it
// from answering.
QString whyNotEstimated(const Answer &answer) {
    if (answer.kind == Answer::Kind::Refused)
        return answer.reason;
    return ConverterEstimate::noEstimateText(answer.reason);
}

} // namespace

// A new choice stops the question about the old one; the new question
// waits until the choice has settled, and for the end of a run.
void Form1::scheduleEstimate() {
    stopEstimate();
    if (m_inputPathBox->text().isEmpty()) {
        m_estimateLine->clear();
        return;
    }
    m_estimateStale = true;
    if (!m_converting)
        m_estimateDelay.start();
}

void Form1::startEstimate() {
    if (m_converting || m_unloaded || !isVisible() || m_inputPathBox->text().isEmpty())
        return;
    m_estimateStale = false;
    m_estimate =
        std::make_unique<BatchEstimate>(chosenBatch(), m_applicationFolder, mostFilesEstimated);
    connect(m_estimate.get(), &BatchEstimate::fileAnswered, this, &Form1::showEstimate);
    connect(m_estimate.get(), &BatchEstimate::finished, this, &Form1::showEstimate);
    m_estimateLine->showText(u"Estimating the size and time\u2026"_s);
    m_estimate->start();
}

// What is being asked about ends, and its answer with it; a question still
// waiting for the choice to settle is not asked.
void Form1::stopEstimate() {
    m_estimateDelay.stop();
    if (!m_estimate)
        return;
    if (m_estimate->isRunning())
        m_estimateStale = true;
    m_estimate->cancel();
    disconnect(m_estimate.get(), nullptr, this, nullptr);
    m_estimate.reset();
}

void Form1::showEstimate() {
    if (!m_estimate || m_estimate->answeredCount() == 0)
        return;
    if (m_estimate->count() > 1) {
        showBatchEstimate();
        return;
    }
    const Answer &answer = m_estimate->answer(0);
    switch (answer.kind) {
    case Answer::Kind::Estimated:
        m_estimateLine->showText(EstimateText::of(answer.bytes, answer.seconds), answer.notices);
        break;
    case Answer::Kind::Refused:
    case Answer::Kind::Unavailable:
        m_estimateLine->showText(whyNotEstimated(answer), answer.notices);
        break;
    case Answer::Kind::Unanswered:
        // The conversion will say what is wrong with the converter.
        m_estimateLine->clear();
        return;
    }
    m_statusLine->announce(m_estimateLine->wholeText());
}

// The total so far while the files are asked about one by one, then the
// batch's; each file without an estimate, and each notice, is named in
// the details.
void Form1::showBatchEstimate() {
    const BatchEstimate &estimate = *m_estimate;
    QStringList details;
    for (int index = 0; index < estimate.answeredCount() && details.size() < mostDetails; ++index) {
        const Answer &answer = estimate.answer(index);
        const QString name = QFileInfo(estimate.request().inputs.at(index)).fileName() + u": "_s;
        if (answer.kind != Answer::Kind::Estimated)
            details << name + whyNotEstimated(answer);
        for (const QString &notice : answer.notices)
            details << name + notice;
    }
    const int estimated = estimate.estimatedCount();
    if (estimated == 0) {
        if (estimate.isFinished())
            m_estimateLine->clear();
        return;
    }
    const qint64 bytes = estimate.totalBytes();
    const double seconds = estimate.totalSeconds();
    QString text;
    if (!estimate.isFinished())
        text = EstimateText::of(bytes, seconds) +
               u" for %1 of %2 files so far"_s.arg(countText(estimate.answeredCount()),
                                                   countText(estimate.count()));
    else if (estimate.isScaledUp())
        text = EstimateText::forFiles(bytes, seconds, estimate.count()) +
               u", from %1 of them"_s.arg(countText(estimate.askedCount()));
    else if (estimated < estimate.count())
        text = EstimateText::of(bytes, seconds) +
               u" for %1 of %2 files"_s.arg(countText(estimated), countText(estimate.count()));
    else
        text = EstimateText::forFiles(bytes, seconds, estimated);
    m_estimateLine->showText(text, details);
    if (estimate.isFinished())
        m_statusLine->announce(text);
}
