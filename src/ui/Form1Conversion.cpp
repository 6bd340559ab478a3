#include "Form1.h"

#include "AVC.h"
#include "AdvancedOptionsPanel.h"
#include "Button.h"
#include "ConversionRequest.h"
#include "DialogService.h"
#include "ProgressPanel.h"
#include "ResultTexts.h"
#include "RunNotices.h"
#include "StatusLine.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <utility>

void Form1::convert() {
    if (m_inputPathBox->text().isEmpty()) {
        browseInputFile();
        return;
    }
    if (m_outputFolderBox->text().isEmpty()) {
        browseOutputFolder();
        return;
    }
    std::optional<BatchRequest> batch;
    if (!m_batchFiles.isEmpty() && !(batch = batchRequest()))
        return;
    // Cancelled there, nothing has changed.
    if (!askBeforeReplacing(batch))
        return;
    // The converter's work is the run's now; the estimate waits for its end.
    stopEstimate();
    m_convertButton->setEnabled(false);
    m_browseInputButton->setEnabled(false);
    m_cancelButton->setVisible(true);
    m_cancelButton->setEnabled(true);
    m_converting = true;
    m_cancelRequested = false;
    m_runNotice.runStarted();
    clearRunNotices();
    if (batch) {
        batch->existing = m_batchExisting;
        startBatch(*batch);
        return;
    }
    // A refused start reports through ErrorEvent before this returns; an
    // unknown profile only shows its warning, so the buttons come back here.
    if (!ConvertWithProfile(m_profileList->currentText()) && m_converting)
        endRun();
}

ConversionChoices Form1::chosenConversion(const QString &profileName) const {
    ConversionChoices choices;
    choices.profileName = profileName;
    choices.inputPath = m_inputPathBox->text();
    choices.outputFolder = m_outputFolderBox->text();
    choices.inputFileTitle = m_inputFileTitle;
    choices.custom = m_advancedOptions->values();
    return choices;
}

bool Form1::ConvertWithProfile(const QString &profileName) {
    if (!m_job)
        return false;
    ConversionChoices choices = chosenConversion(profileName);
    // Keeping both applies to the run it was asked for.
    choices.outputName = std::exchange(m_keptOutputName, QString());
    m_runOutput = destinationFor(choices);
    return ::ConvertWithProfile(*m_job, choices, [this](const QString &title, const QString &text) {
        m_dialogs->warn(this, title, text);
    });
}

void Form1::cancel() {
    m_cancelRequested = m_converting;
    if (m_batch)
        stopBatch();
    else if (m_job)
        m_job->CancelConvert();
    m_cancelButton->setEnabled(false);
}

void Form1::onConverting() {
    static constexpr int phases = 4;
    m_statusLine->setText(QStringLiteral("Please wait while converting media ") +
                          QString(m_dotPhase + 1, QLatin1Char('.')));
    m_dotPhase = (m_dotPhase + 1) % phases;
}

void Form1::onComplete() {
    showEndStatus(QStringLiteral("Done"));
    if (QFileInfo(m_runOutput).isFile())
        showResult({m_runOutput});
    noticeRunEnd(m_resultFiles.isEmpty()
                     ? m_statusLine->text()
                     : QStringLiteral("Done: ") + ResultTexts::fileWithSize(m_runOutput));
    endRun();
}

void Form1::onErrorEvent(const QString &message) {
    showEndStatus(message);
    // The notification names the file it is about.
    noticeRunEnd(m_inputFileTitle.isEmpty() ? message : m_inputFileTitle + u": " + message);
    endRun();
}

// A screen reader says the run's notices with its end; the line shows only
// its own words, the notices stay in view beside it.
void Form1::showEndStatus(const QString &text) {
    m_statusLine->setNotes(m_runNotices->notices());
    m_statusLine->setText(text);
}

void Form1::clearRunNotices() {
    m_runNotices->clear();
    m_statusLine->setNotes({});
    forgetResult();
}

QStringList Form1::runNotices() const {
    return m_runNotices->notices();
}

// The user who pressed Cancel needs no word that the run has ended.
void Form1::noticeRunEnd(const QString &body) {
    if (!m_cancelRequested)
        m_runNotice.runEnded(body, isActiveWindow());
}

void Form1::onProgress(int percent, int secondsLeft) {
    if (m_converting)
        m_progress->setProgress(percent, secondsLeft);
}

void Form1::endRun() {
    m_jobTimer.stop();
    m_convertButton->setEnabled(true);
    m_browseInputButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    m_cancelButton->setVisible(false);
    m_dotPhase = 0;
    m_converting = false;
    m_progress->clear();
    if (m_estimateStale)
        m_estimateDelay.start();
}
