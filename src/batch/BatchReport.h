#pragma once

#include <QObject>
#include <QString>

class ConversionBatch;

// Writes, for each file of a batch as soon as it has ended, one JSON object
// on a line of its own: input, output, outcome ("converted", "copied",
// "skipped", "failed" or "refused"), reason, seconds, input_bytes and
// output_bytes (null without an output file). Each line goes to the file in
// a single append, so a killed run leaves only whole lines, and several runs
// may share one file.
class BatchReport : public QObject {
    Q_OBJECT
public:
    explicit BatchReport(ConversionBatch &batch, QObject *parent = nullptr);
    ~BatchReport() override;

    // Creates the file or opens it for appending; the reason when it cannot.
    QString open(const QString &path);
    // Why a line could not be written, or an empty text.
    QString problem() const { return m_problem; }

private:
    void writeLine(int index, const QString &outcome);

    ConversionBatch &m_batch;
    QString m_path;
    int m_fd = -1;
    QString m_problem;
};
