#pragma once

#include <QObject>

class ConversionBatch;
class ProgressDisplay;

// Shows a batch on the terminal: progress, the converters' notices and
// errors on standard error through the display, and the path of each converted file on standard
// output as soon as it is done, in the order the files finish.
class BatchConsole : public QObject {
    Q_OBJECT
public:
    BatchConsole(ConversionBatch &batch, ProgressDisplay &display, bool print0,
                 QObject *parent = nullptr);

    // Stops the batch for a termination signal.
    void interrupt(int signalNumber);

    // 0 when every input was converted or skipped, 1 when one failed, 128 + signal
    // number when interrupted.
    int exitCode() const;

private:
    void onSkipped(int index);
    void onStarted(int index);
    void onNotice(int index, const QString &text);
    void onSucceeded(int index);
    void onFailed(int index, const QString &reason);
    void printPath(const QString &path) const;

    ConversionBatch &m_batch;
    ProgressDisplay &m_display;
    bool m_print0;
    int m_interruptSignal = 0;
};
