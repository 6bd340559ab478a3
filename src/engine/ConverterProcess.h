#pragma once

#include "OutputTail.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// One run of the converter: starts it in its own process group with merged
// output and no input, hands over everything it writes as soon as it is
// there (never blocking), and reports how the run ended. Cancel stops the
// group: terminate first, kill when it has not ended after a grace period.
class ConverterProcess : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Succeeded, Failed, Cancelled, FailedToStart };
    Q_ENUM(Outcome)

    static constexpr int KillDelayMs = 2000;
    static constexpr int PipeBytes = 1024 * 1024;

    explicit ConverterProcess(QObject *parent = nullptr);
    // Stops a converter that is still running before going away.
    ~ConverterProcess() override;

    // `passedDescriptor`: a descriptor of this process, closed on exec,
    // that the converter inherits under its number; -1 for none.
    void start(const QString &program, const QStringList &arguments, int passedDescriptor = -1);
    void cancel();
    bool isRunning() const;
    // The exit status of a run that has ended (ConverterContract), or -1
    // when the converter did not exit by itself (it crashed, was killed).
    int exitStatus() const;

Q_SIGNALS:
    void outputReceived(const QByteArray &chunk);
    // detail: for Failed, the last non-empty output line or the exit status.
    void ended(ConverterProcess::Outcome outcome, const QString &detail);

private:
    void readOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void onKillTimeout();
    void signalGroup(int signalNumber);
    QString failureDetail(int exitCode, QProcess::ExitStatus status) const;

    QProcess m_process;
    QTimer m_killTimer;
    OutputTail m_tail;
    bool m_cancelled = false;
    bool m_ended = false;
};
