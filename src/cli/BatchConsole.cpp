#include "BatchConsole.h"

#include "ConversionBatch.h"
#include "ProgressDisplay.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

BatchConsole::BatchConsole(ConversionBatch &batch, ProgressDisplay &display, bool print0,
                           QObject *parent)
    : QObject(parent), m_batch(batch), m_display(display), m_print0(print0) {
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

void BatchConsole::onSkipped(int index) {
    const BatchFile &file = m_batch.file(index);
    m_display.message(u"Skipped: %1: %2 already exists"_s.arg(file.input, file.destination));
}

void BatchConsole::onStarted(int index) {
    m_display.begin(index, QFileInfo(m_batch.file(index).input).fileName());
}

// What the converter chose in place of what was asked is said for every
// file, also when it is converted.
void BatchConsole::onNotice(int index, const QString &text) {
    m_display.message(u"%1: %2"_s.arg(m_batch.file(index).input, text));
}

void BatchConsole::onSucceeded(int index) {
    m_display.end(index, true);
    m_display.withoutStatus([this, index] { printPath(m_batch.file(index).destination); });
}

void BatchConsole::onFailed(int index, const QString &reason) {
    m_display.end(index, false);
    m_display.message(u"Error: %1: %2"_s.arg(m_batch.file(index).input, reason));
}

// The path's own bytes, so that any name the file system takes prints as it
// is; with --print0 a NUL ends it, as a newline may be in a name.
void BatchConsole::printPath(const QString &path) const {
    QByteArray line = QFile::encodeName(path);
    line.append(m_print0 ? '\0' : '\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
