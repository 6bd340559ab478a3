#include "ConverterProcess.h"

#include "ConverterContract.h"
#include "FfmpegAnswerFolder.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

ConverterProcess::ConverterProcess(QObject *parent) : QObject(parent) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());

    m_killTimer.setSingleShot(true);
    m_killTimer.setInterval(KillDelayMs);

    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ConverterProcess::readOutput);
    connect(&m_process, &QProcess::finished, this, &ConverterProcess::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &ConverterProcess::onError);
    connect(&m_killTimer, &QTimer::timeout, this, &ConverterProcess::onKillTimeout);
}

ConverterProcess::~ConverterProcess() {
    disconnect(&m_process, nullptr, this, nullptr);
    if (!isRunning())
        return;
    signalGroup(SIGTERM);
    if (!m_process.waitForFinished(KillDelayMs)) {
        signalGroup(SIGKILL);
        m_process.waitForFinished(KillDelayMs);
    }
}

void ConverterProcess::start(const QString &program, const QStringList &arguments,
                             int passedDescriptor) {
    // Its own process group, so that stopping it reaches the converter's
    // children too, and nothing outside this run.
    m_process.setChildProcessModifier([passedDescriptor] {
        ::setpgid(0, 0);
        // A larger pipe lets a fast writer hand over more per read.
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, PipeBytes);
        // Only this converter keeps it, not the others started meanwhile.
        if (passedDescriptor >= 0)
            ::fcntl(passedDescriptor, F_SETFD, 0);
    });
    // The converter stops when this program dies without stopping it (a
    // crash, SIGKILL), so that it cannot finish unnoticed and replace the
    // destination later. It checks against this id that its caller is still
    // there when it arms that watch.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ConverterContract::parentPidVariable),
                       QString::number(::getpid()));
    if (const QString answers = ffmpegAnswerFolder(); !answers.isEmpty())
        environment.insert(QString::fromLatin1(ConverterContract::answerFolderVariable), answers);
    m_process.setProcessEnvironment(environment);
    m_process.start(program, arguments, QIODevice::ReadOnly);
    // Also set from this side, so that a cancel right after the start
    // already finds the group.
    if (const qint64 pid = m_process.processId(); pid > 0)
        ::setpgid(pid_t(pid), pid_t(pid));
}

void ConverterProcess::cancel() {
    if (!isRunning() || m_cancelled)
        return;
    m_cancelled = true;
    signalGroup(SIGTERM);
    m_killTimer.start();
}

bool ConverterProcess::isRunning() const {
    return m_process.state() != QProcess::NotRunning;
}

int ConverterProcess::exitStatus() const {
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ConverterProcess::readOutput() {
    const QByteArray chunk = m_process.readAllStandardOutput();
    if (chunk.isEmpty())
        return;
    m_tail.feed(chunk);
    Q_EMIT outputReceived(chunk);
}

void ConverterProcess::onFinished(int exitCode, QProcess::ExitStatus status) {
    readOutput();
    m_killTimer.stop();
    if (std::exchange(m_ended, true))
        return;
    // A converter that ends with success has delivered its file, even when
    // the cancel came too late to prevent that; it is not called cancelled.
    if (status == QProcess::NormalExit && exitCode == 0)
        Q_EMIT ended(Outcome::Succeeded, {});
    else if (m_cancelled)
        Q_EMIT ended(Outcome::Cancelled, {});
    else
        Q_EMIT ended(Outcome::Failed, failureDetail(exitCode, status));
}

void ConverterProcess::onError(QProcess::ProcessError error) {
    // Every other error is followed by finished().
    if (error != QProcess::FailedToStart || std::exchange(m_ended, true))
        return;
    Q_EMIT ended(Outcome::FailedToStart, m_process.errorString());
}

void ConverterProcess::onKillTimeout() {
    if (isRunning())
        signalGroup(SIGKILL);
}

void ConverterProcess::signalGroup(int signalNumber) {
    // Only while the converter has not been reaped: its id is then still
    // ours and cannot name anybody else's process or group.
    const qint64 pid = m_process.processId();
    if (pid <= 0 || !isRunning())
        return;
    if (::getpgid(pid_t(pid)) == pid_t(pid))
        ::kill(-pid_t(pid), signalNumber);
    else
        ::kill(pid_t(pid), signalNumber);
}

QString ConverterProcess::failureDetail(int exitCode, QProcess::ExitStatus status) const {
    const QString line = m_tail.lastLine();
    if (!line.isEmpty())
        return line;
    if (status == QProcess::CrashExit) {
        if (const char *name = ::sigabbrev_np(exitCode))
            return "killed by signal SIG"_L1 + QLatin1StringView(name);
        return "killed by signal "_L1 + QString::number(exitCode);
    }
    return "exit status "_L1 + QString::number(exitCode);
}
