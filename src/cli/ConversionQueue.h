#pragma once

#include "AVC.h"
#include "CliOptions.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class ProgressDisplay;

// Converts the inputs one after another with one job, the way the window
// converts one file: the request writes the profile into the job and the
// job runs the converter, polled by a timer of our own.
class ConversionQueue : public QObject {
    Q_OBJECT
public:
    ConversionQueue(const CliOptions &options, const QString &outputFolder,
                    ProgressDisplay &display, QObject *parent = nullptr);

    void start();
    // Stops the running conversion; the inputs not yet started are skipped.
    void interrupt(int signalNumber);

Q_SIGNALS:
    // 0 when every input was converted, 1 when one failed, 128 + signal
    // number when interrupted.
    void finished(int exitCode);

private:
    void startNext();
    void startOne(const QString &input);
    QString checkInput(const QString &inputPath, const QString &destination) const;
    void fail(const QString &input, const QString &reason);

    void onConverting();
    void onProgress(int percent, int secondsLeft);
    void onComplete();
    void onError(const QString &message);
    void endCurrent();

    CliOptions m_options;
    QString m_outputFolder;
    ProgressDisplay &m_display;
    QTimer m_timer1;
    AVC m_job;
    int m_next = 0;
    bool m_running = false;
    bool m_anyFailed = false;
    int m_interruptSignal = 0;
    QString m_currentInput;
    QString m_currentDestination;
    QSet<QString> m_inputPaths;
    QSet<QString> m_written;
};
