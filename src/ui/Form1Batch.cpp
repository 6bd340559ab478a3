#include "Form1.h"

#include "AdvancedOptionsPanel.h"
#include "BatchRequest.h"
#include "BatchTexts.h"
#include "ConversionBatch.h"
#include "DialogService.h"
#include "JobConversion.h"
#include "ProgressPanel.h"
#include "ResultTexts.h"
#include "RunNotices.h"
#include "StatusLine.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

QString failedFilesTitle() {
    return QStringLiteral("Files Not Converted");
}

// One line for each file that failed, with its reason, and beneath it
// FFmpeg's own line where the reason is the converter's plain words.
QString failedFilesText(const ConversionBatch &batch) {
    QStringList lines;
    int failed = 0;
    for (int index = 0; index < batch.count(); ++index) {
        const BatchFile &file = batch.file(index);
        if (file.state != BatchFile::State::Failed)
            continue;
        ++failed;
        lines.append(QFileInfo(file.input).fileName() + QStringLiteral(": ") + file.reason);
        for (const QString &notice : file.notices) {
            if (notice.startsWith(QStringLiteral("FFmpeg said: ")))
                lines.append(QStringLiteral("    ") + notice);
        }
    }
    if (failed == 0)
        return {};
    return QStringLiteral("%1 of %2 files could not be converted:\n\n")
               .arg(failed)
               .arg(batch.count()) +
           lines.join(u'\n');
}

} // namespace

// The loaded batch's files, or the one input file, with the window's choices.
BatchRequest Form1::chosenBatch() const {
    BatchRequest request;
    request.inputs = m_batchFiles.isEmpty() ? QStringList{m_inputPathBox->text()} : m_batchFiles;
    request.profileName = m_profileList->currentText();
    request.custom = m_advancedOptions->values();
    request.outputFolder = m_outputFolderBox->text();
    return request;
}

// The files of the batch, a library's found anew; nothing when a library
// is refused, with its warning shown.
std::optional<BatchRequest> Form1::batchRequest() {
    BatchRequest request = chosenBatch();
    request.parallel = 1; // the window converts one file at a time
    if (!m_libraryRoots.isEmpty() && !addLibraryFiles(request))
        return std::nullopt;
    return request;
}

void Form1::startBatch(const BatchRequest &request) {
    m_batch = new ConversionBatch(request, jobConversions(m_applicationFolder), this);
    if (const auto refusal = m_batch->refusal()) {
        delete std::exchange(m_batch, nullptr);
        m_dialogs->warn(this, refusal->title, refusal->text);
        endRun();
        return;
    }
    connect(m_batch, &ConversionBatch::fileStarted, this, &Form1::onBatchFileStarted);
    connect(m_batch, &ConversionBatch::fileNotice, this, &Form1::onBatchFileNotice);
    connect(m_batch, &ConversionBatch::progress, m_progress, &ProgressPanel::setProgress);
    connect(m_batch, &ConversionBatch::finished, this, &Form1::onBatchFinished);
    // Every file may end, and the batch with them, before this returns.
    m_batch->start();
}

void Form1::stopBatch() {
    if (m_batch)
        m_batch->stop();
}

void Form1::releaseBatch() {
    if (!m_batch)
        return;
    // Deleting the batch stops its converter; its last events are of no
    // interest any more.
    disconnect(m_batch, nullptr, this, nullptr);
    delete std::exchange(m_batch, nullptr);
}

void Form1::onBatchFileStarted(int index) {
    const QString title = QFileInfo(m_batch->file(index).input).fileName();
    const int place = index + 1;
    // A long name is shortened in its middle so that the place in the batch
    // stays in view.
    const QFontMetrics metrics(m_statusLine->font());
    const int room =
        m_statusLine->contentsRect().width() -
        metrics.horizontalAdvance(BatchTexts::converting(QString(), place, m_batch->count()));
    const QString shown = metrics.elidedText(title, Qt::ElideMiddle, qMax(room, 0));
    m_statusLine->setText(BatchTexts::converting(shown, place, m_batch->count()));
}

void Form1::onBatchFileNotice(int index, const QString &text) {
    m_runNotices->add(QFileInfo(m_batch->file(index).input).fileName() + QStringLiteral(": ") +
                      text);
}

void Form1::onBatchFinished() {
    ConversionBatch *batch = std::exchange(m_batch, nullptr);
    // The batch is still inside the call that raised this.
    batch->deleteLater();
    const QString failures = failedFilesText(*batch);
    showEndStatus(m_cancelRequested
                      ? BatchTexts::cancelled(batch->succeededCount(), batch->count())
                      : BatchTexts::done(batch->succeededCount(), batch->failedCount(),
                                         batch->skippedCount()));
    QStringList converted;
    for (int index = 0; index < batch->count(); ++index) {
        if (batch->file(index).state == BatchFile::State::Succeeded)
            converted.append(batch->file(index).destination);
    }
    if (!converted.isEmpty())
        showResult(converted);
    noticeRunEnd(ResultTexts::batchDone(converted.size(), m_statusLine->text()));
    endRun();
    if (!failures.isEmpty())
        m_dialogs->warn(this, failedFilesTitle(), failures);
}
