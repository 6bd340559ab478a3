#include "BatchConsole.h"

#include "ConversionBatch.h"
#include "CountText.h"
#include "PathOutput.h"
#include "ProgressDisplay.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

BatchConsole::BatchConsole(ConversionBatch &batch, ProgressDisplay &display, Manner manner,
                           QObject *parent)
    : QObject(parent), m_batch(batch), m_display(display), m_manner(manner) {
    m_display.setFileCount(batch.count());
    connect(&batch, &ConversionBatch::fileSkipped, this, &BatchConsole::onSkipped);
    connect(&batch, &ConversionBatch::fileStarted, this, &BatchConsole::onStarted);
    connect(&batch, &ConversionBatch::fileConverting, this,
            [this](int index) { m_display.tick(index); });
    connect(&batch, &ConversionBatch::fileProgress, this,
            [this](int index, int percent, int secondsLeft) {
                m_display.progress(index, percent, secondsLeft);
            });
    connect(&batch, &ConversionBatch::fileNotice, this, &BatchConsole::onNotice);
    connect(&batch, &ConversionBatch::progress, this,
            [this](int percent, int secondsLeft) { m_display.overall(percent, secondsLeft); });
    connect(&batch, &ConversionBatch::fileSucceeded, this, &BatchConsole::onSucceeded);
    connect(&batch, &ConversionBatch::fileFailed, this, &BatchConsole::onFailed);
    connect(&batch, &ConversionBatch::fileSkipped, this, [this] { m_display.addSkipped(); });
    connect(&batch, &ConversionBatch::finished, this, &BatchConsole::onFinished);
}

void BatchConsole::interrupt(int signalNumber) {
    if (m_interruptSignal != 0)
        return;
    m_interruptSignal = signalNumber;
    m_batch.stop();
}

int BatchConsole::exitCode() const {
    if (m_interruptSignal != 0)
        return 128 + m_interruptSignal;
    return m_batch.succeededCount() + m_batch.skippedCount() == m_batch.count() ? 0 : 1;
}

// A file skipped for a reason of its own (a link out of its library) is
// always told; one whose output exists only when asked for.
void BatchConsole::onSkipped(int index) {
    const BatchFile &file = m_batch.file(index);
    if (!file.reason.isEmpty())
        m_display.message(u"Skipped: %1: %2"_s.arg(file.input, file.reason));
    else if (m_manner.tellsEachSkip)
        m_display.message(u"Skipped: %1: %2 already exists"_s.arg(file.input, file.destination));
}

// A library's files are named by their path, as two albums may both hold
// an 01.flac; a copy, done at once, shows no progress.
void BatchConsole::onStarted(int index) {
    const BatchFile &file = m_batch.file(index);
    if (!file.copy)
        m_display.begin(index, m_manner.library ? file.input : QFileInfo(file.input).fileName());
}

// What the converter chose in place of what was asked is said for every
// file, also when it is converted.
void BatchConsole::onNotice(int index, const QString &text) {
    m_display.message(u"%1: %2"_s.arg(m_batch.file(index).input, text));
}

// Standard output lists what was converted; copies are not.
void BatchConsole::onSucceeded(int index) {
    m_display.end(index, true);
    if (m_batch.file(index).copy)
        return;
    m_display.withoutStatus(
        [this, index] { printPathLine(m_batch.file(index).destination, m_manner.print0); });
}

void BatchConsole::onFailed(int index, const QString &reason) {
    m_display.end(index, false);
    m_display.message(u"Error: %1: %2"_s.arg(m_batch.file(index).input, reason));
}

void BatchConsole::onFinished() {
    if (m_manner.library)
        m_display.message(summaryLine());
}

// "Done: 1,180 skipped, 24 converted, 3 copied, 1 failed"; counts of none
// are left out, but for the converted. A run that was stopped says so and
// counts the files it cancelled.
QString BatchConsole::summaryLine() const {
    int converted = 0;
    int copied = 0;
    for (int index = 0; index < m_batch.count(); ++index) {
        const BatchFile &file = m_batch.file(index);
        if (file.state == BatchFile::State::Succeeded)
            ++(file.copy ? copied : converted);
    }
    QStringList counts;
    if (m_batch.skippedCount() > 0)
        counts.append(countText(m_batch.skippedCount()) + u" skipped"_s);
    counts.append(countText(converted) + u" converted"_s);
    if (copied > 0)
        counts.append(countText(copied) + u" copied"_s);
    if (m_batch.failedCount() > 0)
        counts.append(countText(m_batch.failedCount()) + u" failed"_s);
    if (m_batch.cancelledCount() > 0)
        counts.append(countText(m_batch.cancelledCount()) + u" cancelled"_s);
    return (m_interruptSignal != 0 ? u"Stopped: "_s : u"Done: "_s) + counts.join(u", "_s);
}
