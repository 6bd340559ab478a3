#include "ConversionQueue.h"

#include "ConversionRequest.h"
#include "InputChoices.h"
#include "ProgressDisplay.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

ConversionQueue::ConversionQueue(const CliOptions &options, const QString &outputFolder,
                                 ProgressDisplay &display, QObject *parent)
    : QObject(parent), m_options(options), m_outputFolder(outputFolder), m_display(display),
      m_job(&m_timer1) {
    for (const QString &input : m_options.inputs)
        m_inputPaths.insert(absoluteInputPath(input));
    connect(&m_job, &AVC::Converting, this, &ConversionQueue::onConverting);
    connect(&m_job, &AVC::Progress, this, &ConversionQueue::onProgress);
    connect(&m_job, &AVC::Complete, this, &ConversionQueue::onComplete);
    connect(&m_job, &AVC::ErrorEvent, this, &ConversionQueue::onError);
}

void ConversionQueue::start() {
    startNext();
}

void ConversionQueue::interrupt(int signalNumber) {
    if (m_interruptSignal != 0)
        return;
    m_interruptSignal = signalNumber;
    if (m_running)
        m_job.CancelConvert(); // the run then ends through ErrorEvent
    else
        Q_EMIT finished(128 + signalNumber);
}

void ConversionQueue::startNext() {
    if (m_interruptSignal != 0)
        return;
    if (m_next >= m_options.inputs.size()) {
        Q_EMIT finished(m_anyFailed ? 1 : 0);
        return;
    }
    const QString input = m_options.inputs.at(m_next++);
    startOne(input);
}

// Why the input cannot be converted, or an empty text.
QString ConversionQueue::checkInput(const QString &inputPath, const QString &destination) const {
    const QFileInfo info(inputPath);
    if (!info.exists())
        return u"No such file"_s;
    if (info.isDir())
        return u"Is a folder, not a file"_s;
    if (!info.isReadable())
        return u"The file cannot be read"_s;
    // Two inputs of the same name would give the same output file, and the
    // second conversion would replace the first one's result.
    if (m_written.contains(destination))
        return u"Its output file %1 was already written from another input"_s.arg(destination);
    // Nor may a conversion replace another of the inputs.
    if (destination != inputPath && m_inputPaths.contains(destination))
        return u"Its output file %1 is another input"_s.arg(destination);
    return {};
}

void ConversionQueue::startOne(const QString &input) {
    const ConversionChoices choices = choicesForInput(m_options, m_outputFolder, input);
    const QString destination = destinationFor(choices);
    const QString problem = checkInput(choices.inputPath, destination);
    if (!problem.isEmpty()) {
        fail(input, problem);
        QTimer::singleShot(0, this, &ConversionQueue::startNext);
        return;
    }

    m_currentInput = input;
    m_currentDestination = destination;
    m_running = true;
    m_display.begin(QFileInfo(input).fileName(), m_next, int(m_options.inputs.size()));
    const auto warn = [this](const QString &, const QString &text) { m_display.message(text); };
    if (!ConvertWithProfile(m_job, choices, warn)) {
        m_running = false;
        m_anyFailed = true;
        m_display.end(false);
        QTimer::singleShot(0, this, &ConversionQueue::startNext);
    }
}

void ConversionQueue::fail(const QString &input, const QString &reason) {
    m_anyFailed = true;
    m_display.message(u"Error: %1: %2"_s.arg(input, reason));
}

void ConversionQueue::onConverting() {
    m_display.tick();
}

void ConversionQueue::onProgress(int percent, int secondsLeft) {
    m_display.progress(percent, secondsLeft);
}

void ConversionQueue::onComplete() {
    if (!m_running)
        return;
    m_display.end(true);
    m_written.insert(m_currentDestination);
    // The path's own bytes, so that any name the file system takes prints
    // as it is; with --print0 a NUL ends it, as a newline may be in a name.
    QByteArray line = QFile::encodeName(m_currentDestination);
    line.append(m_options.print0 ? '\0' : '\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    endCurrent();
}

void ConversionQueue::onError(const QString &message) {
    if (!m_running)
        return;
    m_display.end(false);
    fail(m_currentInput, message);
    endCurrent();
}

void ConversionQueue::endCurrent() {
    m_running = false;
    if (m_interruptSignal != 0) {
        Q_EMIT finished(128 + m_interruptSignal);
        return;
    }
    // The job may still be inside the call that raised the event.
    QTimer::singleShot(0, this, &ConversionQueue::startNext);
}
