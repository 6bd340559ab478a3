#pragma once

#include <QObject>
#include <QString>

#include <sys/stat.h>

class ConversionBatch;

// Writes, for each file of a batch as soon as it has ended, one JSON object
// on a line of its own: input, output, outcome ("converted", "copied",
// "skipped", "failed" or "refused"), reason, seconds, input_bytes and
// output_bytes (null without an output file). Each line goes to the file in
// a single append, so a killed run leaves only whole lines, and several runs
// may share one file; a last line cut short (a full disk) is ended before
// the next one is appended.
class BatchReport : public QObject {
    Q_OBJECT
public:
    explicit BatchReport(ConversionBatch &batch, QObject *parent = nullptr);
    ~BatchReport() override;

    // Creates the file or opens it for appending; the reason when it cannot.
    // Only a regular file of its own is taken: a link, a named pipe or any
    // other special file, and one of the batch's inputs or outputs are
    // refused (refused() is then true), before anything is written.
    QString open(const QString &path);
    bool refused() const { return m_refused; }
    // Why a line could not be written, or an empty text.
    QString problem() const { return m_problem; }

private:
    QString refuse(const QString &reason);
    QString outputNamed(const QString &path) const;
    QString fileOfTheBatch(const struct stat &report) const;
    bool endsInsideALine() const;
    void writeLine(int index, const QString &outcome);

    ConversionBatch &m_batch;
    QString m_path;
    int m_fd = -1;
    bool m_refused = false;
    QString m_problem;
};
