#pragma once

#include "BatchFile.h"
#include "BatchProgress.h"
#include "BatchRequest.h"
#include "FileConversion.h"
#include "OwnedDescriptor.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Why a batch does not start at all.
struct BatchRefusal {
    QString title;
    QString text; // one line for each problem, naming the files
};

// Works through a list of inputs, up to `parallel` conversions at once, each
// through a conversion of its own made by the factory. A file that fails does
// not stop the others. When a conversion ends the next one starts at once,
// from within the end's handler. A library's file gets its folder made just
// before it starts; a copy is made by the batch itself (FileCopy). A
// library's file is opened through the folder its search held open, and
// its conversion or copy reads that open file (ConversionChoices); a file
// the search left unread is skipped or refused with its reason.
//
// Signals are delivered synchronously; a file may end, and the batch may
// finish, before start() or stop() returns.
class ConversionBatch : public QObject {
    Q_OBJECT
public:
    ConversionBatch(const BatchRequest &request, ConversionFactory factory,
                    QObject *parent = nullptr);
    // Stops what still runs.
    ~ConversionBatch() override;

    // Why the batch cannot start: a profile the request refuses, two inputs
    // giving the same output file, or an output replacing an input; as found
    // when the batch was made.
    std::optional<BatchRefusal> refusal() const { return m_refusal; }

    // Starts the batch unless refusal() gives a reason (then nothing starts
    // and the answer is false). Only the first call starts anything.
    bool start();
    // Cancels every running conversion and starts no more; finished() comes
    // when the last of them has ended. Before start(), it makes start()
    // convert nothing and finish at once.
    void stop();

    bool isRunning() const { return m_started && !m_finished; }
    bool isStopping() const { return m_stopping; }
    int count() const { return int(m_files.size()); }
    const BatchFile &file(int index) const { return m_files.at(index); }
    int runningCount() const { return m_running; }
    int succeededCount() const { return countIn(BatchFile::State::Succeeded); }
    int failedCount() const { return countIn(BatchFile::State::Failed); }
    int cancelledCount() const { return countIn(BatchFile::State::Cancelled); }
    int skippedCount() const { return countIn(BatchFile::State::Skipped); }
    // Whole percent of the batch and seconds left, -1 while unknown.
    int percent() const { return m_progress.percent(); }
    int secondsLeft() const { return m_progress.secondsLeft(); }

Q_SIGNALS:
    // At the start, for each file whose existing output is kept as it is.
    void fileSkipped(int index);
    void fileStarted(int index);
    void fileConverting(int index);
    void fileProgress(int index, int percent, int secondsLeft);
    // A notice of the file's converter, also kept in its BatchFile.
    void fileNotice(int index, const QString &text);
    void fileSucceeded(int index);
    void fileFailed(int index, const QString &reason);
    void progress(int percent, int secondsLeft);
    // Every file has ended or, after stop(), every started one.
    void finished();

private:
    void takeExistingOutputs();
    std::optional<BatchRefusal> findRefusal() const;
    void announceSkipped();
    ConversionChoices choicesOf(int index) const;
    // Its choices, reading the input through `input` when that is open.
    ConversionChoices choicesWith(int index, const OwnedDescriptor &input) const;
    void fillSlots();
    void launch(int index);
    std::unique_ptr<FileConversion> conversionFor(int index, OwnedDescriptor &input);
    void onConverting(int index);
    void onProgressed(int index, int percent, int secondsLeft);
    void onNoticed(int index, const QString &text);
    void onEnded(int index, bool converted, const QString &reason);
    void finishWhenDone();
    int countIn(BatchFile::State state) const;
    qint64 elapsedMs() const { return m_clock.elapsed(); }

    BatchRequest m_request;
    ConversionFactory m_factory;
    QList<BatchFile> m_files;
    QList<FileConversion *> m_conversions; // running ones, by file index
    std::optional<BatchRefusal> m_refusal;
    BatchProgress m_progress;
    QElapsedTimer m_clock;
    int m_next = 0;
    int m_running = 0;
    int m_starting = -1; // the file whose start() runs
    bool m_started = false;
    bool m_stopping = false;
    bool m_finished = false;
    bool m_filling = false;
};
