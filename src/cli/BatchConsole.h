#pragma once

#include <QObject>

class ConversionBatch;
class ProgressDisplay;

// Shows a batch on the terminal: progress, the converters' notices and
// errors on standard error through the display, and the path of each converted file on standard
// output as soon as it is done, in the order the files finish. Skipped
// files are counted apart. A `library` run (folders, or skipped files) names
// each file by its path and ends with a line that counts every outcome
// ("Done: 1,180 skipped, 24 converted").
class BatchConsole : public QObject {
    Q_OBJECT
public:
    BatchConsole(ConversionBatch &batch, ProgressDisplay &display, bool print0,
                 bool library = false, QObject *parent = nullptr);

    // Stops the batch for a termination signal.
    void interrupt(int signalNumber);

    // 0 when every input was converted or skipped, 1 when one failed,
    // 128 + signal number when interrupted.
    int exitCode() const;

private:
    void onStarted(int index);
    void onNotice(int index, const QString &text);
    void onSucceeded(int index);
    void onFailed(int index, const QString &reason);
    void onFinished();
    QString summaryLine() const;

    ConversionBatch &m_batch;
    ProgressDisplay &m_display;
    bool m_print0;
    bool m_library;
    int m_interruptSignal = 0;
};
