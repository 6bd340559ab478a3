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
    struct Manner {
        bool print0 = false; // paths end with NUL instead of a newline
        // A library's files are named by their path, and a last line counts
        // what was done.
        bool library = false;
        bool tellsEachSkip = false; // a line for each input left out
    };

    BatchConsole(ConversionBatch &batch, ProgressDisplay &display, Manner manner,
                 QObject *parent = nullptr);

    // Stops the batch for a termination signal.
    void interrupt(int signalNumber);

    // 0 when every input was converted or skipped, 1 when one failed,
    // 128 + signal number when interrupted.
    int exitCode() const;

private:
    void onSkipped(int index);
    void onStarted(int index);
    void onNotice(int index, const QString &text);
    void onSucceeded(int index);
    void onFailed(int index, const QString &reason);
    void onFinished();
    QString summaryLine() const;

    ConversionBatch &m_batch;
    ProgressDisplay &m_display;
    Manner m_manner;
    int m_interruptSignal = 0;
};
