/*
 * Runs one conversion at a time: the assigned settings are checked, turned into arguments and
 * handed to a fresh ConverterProcess, whose existence is what marks a run as in progress. Its
 * output feeds the notices and, with reporting on, the progress figures, while the timer raises
 * Converting as a steady tick. When the process ends, its pointer is dropped before the closing
 * signals go out. A run that started clears the settings at its end; a refusal or a failed start
 * keeps them.
 */
#include "AVC.h"

#include "CommandLineBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int TickIntervalMs = 300;
}

AVC::AVC(QTimer *timer1, QObject *parent) : QObject(parent), m_timer(timer1) {
    if (!m_timer)
        m_timer = new QTimer(this);
    // The owner's timer may arrive running; for this job it ticks only between startRun() and
    // onEnded().
    m_timer->stop();
    connect(m_timer, &QTimer::timeout, this, &AVC::onTick);
}

AVC::~AVC() {
    // The QPointer is null when the owner has destroyed its timer before this job.
    if (m_timer)
        m_timer->stop();
    delete m_process; // stops a converter that is still running
}

void AVC::set(SettingId id, const QString &value) {
    m_settings.set(id, value);
}

void AVC::ConvertMedia(bool OverWrite) {
    // The window keeps Convert disabled during a run; a second start would
    // only disturb the run in progress.
    if (isRunning())
        return;
    if (refuses())
        return;
    startRun(OverWrite);
}

void AVC::CancelConvert() {
    // The pointer is left for onEnded() to clear, so ConvertMedia() stays ignored until the end
    // has been reported.
    if (m_process)
        m_process->cancel();
}

void AVC::setApplicationFolder(const QString &folder) {
    m_applicationFolder = folder;
}

QString AVC::applicationFolder() const {
    if (!m_applicationFolder.isEmpty())
        return m_applicationFolder;
    return QCoreApplication::applicationDirPath();
}

QString AVC::converterPath() const {
    QString folder = applicationFolder();
    // "/opt/app/" and "/opt/app" both lead to one slash before the name. For "/" the chop leaves
    // an empty text, and the slash added below makes the path absolute again.
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return folder + u'/' + converterFileName();
}

QString AVC::commandLine(bool overWrite) const {
    return CommandLineBuilder(m_settings, overWrite).text(converterPath());
}

QStringList AVC::converterArguments(bool overWrite) const {
    return CommandLineBuilder(m_settings, overWrite).arguments();
}

bool AVC::isRunning() const {
    return m_process != nullptr;
}

void AVC::setProgressReporting(bool on) {
    m_progressReporting = on;
}

bool AVC::progressReporting() const {
    return m_progressReporting;
}

// Raises the refusal and answers true when the run cannot start; the
// settings stay as they are.
bool AVC::refuses() {
    // The first check that fails gives the message. Empty names are ruled out before
    // destinationIsSource() treats them as paths.
    QString message;
    if (m_settings.value(SettingId::SourceFile).isEmpty())
        message = u"No source filename defined"_s;
    else if (m_settings.value(SettingId::DestFile).isEmpty())
        message = u"No destination filename defined"_s;
    else if (destinationIsSource())
        message = u"The output file would replace the input file"_s;
    else if (!QFileInfo(converterPath()).isFile())
        message = "Unable to locate "_L1 + converterFileName();
    if (message.isEmpty())
        return false;
    Q_EMIT ErrorEvent(message);
    return true;
}

bool AVC::destinationIsSource() const {
    const QFileInfo source(m_settings.value(SettingId::SourceFile));
    const QFileInfo dest(m_settings.value(SettingId::DestFile));
    // canonicalFilePath() resolves symbolic links but is empty for a missing file, so it serves
    // only when both exist. Otherwise the cleaned spelling decides: /a/x/../b.avi equals /a/b.avi.
    if (source.exists() && dest.exists())
        return source.canonicalFilePath() == dest.canonicalFilePath();
    return QDir::cleanPath(source.absoluteFilePath()) == QDir::cleanPath(dest.absoluteFilePath());
}

void AVC::startRun(bool overWrite) {
    m_process = new ConverterProcess(this);
    // Connected before start(), so that neither early output nor an early end is missed.
    connect(m_process, &ConverterProcess::outputReceived, this, &AVC::onOutput);
    connect(m_process, &ConverterProcess::ended, this, &AVC::onEnded);
    m_notices.reset();
    m_progressParser.reset();
    m_progressEstimator.reset();
    m_runClock.start();
    if (m_timer) {
        m_timer->setInterval(TickIntervalMs);
        m_timer->start();
    }
    m_process->start(converterPath(), converterArguments(overWrite), m_settings.inputDescriptor());
}

void AVC::onTick() {
    if (isRunning())
        Q_EMIT Converting();
}

void AVC::onOutput(const QByteArray &chunk) {
    for (const QString &notice : m_notices.feed(chunk))
        Q_EMIT Notice(notice);
    if (!m_progressReporting)
        return;
    // Taken before feed(), which may raise the count; comparing the two shows whether this chunk
    // announced a new try.
    const int passes = m_progressParser.passes();
    const bool moved = m_progressParser.feed(chunk);
    // A new try at the whole file starts the percentage anew, also when its
    // announcement came alone.
    if (m_progressParser.passes() != passes)
        m_progressEstimator.allowSetback();
    if (!moved)
        return;
    if (m_progressEstimator.update(m_progressParser.durationSeconds(),
                                   m_progressParser.positionSeconds(), m_runClock.elapsed()))
        Q_EMIT Progress(m_progressEstimator.percent(), m_progressEstimator.secondsLeft());
}

void AVC::onEnded(ConverterProcess::Outcome outcome, const QString &detail) {
    if (m_timer)
        m_timer->stop();
    // Cleared ahead of the signals below, so their handlers find isRunning() false. The process is
    // still emitting ended here, so it is deleted later, from the event loop.
    std::exchange(m_process, nullptr)->deleteLater();

    // Nothing ran: the settings stay, as after a refusal.
    if (outcome == ConverterProcess::Outcome::FailedToStart) {
        Q_EMIT ErrorEvent("Unable to start "_L1 + converterFileName());
        return;
    }
    if (outcome == ConverterProcess::Outcome::Succeeded && m_progressReporting &&
        m_progressEstimator.finish(m_progressParser.durationSeconds()))
        Q_EMIT Progress(100, 0);
    Q_EMIT Converting();
    // Cleared before the end event: its handlers run synchronously and may assign the next run's
    // settings, which a later clear would wipe out.
    m_settings.clear();
    raiseEndEvent(outcome, detail);
}

void AVC::raiseEndEvent(ConverterProcess::Outcome outcome, const QString &detail) {
    switch (outcome) {
    case ConverterProcess::Outcome::Succeeded:
        Q_EMIT Complete();
        break;
    case ConverterProcess::Outcome::Cancelled:
        Q_EMIT ErrorEvent(u"Conversion cancelled"_s);
        break;
    case ConverterProcess::Outcome::Failed:
    case ConverterProcess::Outcome::FailedToStart:
        Q_EMIT ErrorEvent("Conversion failed: "_L1 + detail);
        break;
    }
}
