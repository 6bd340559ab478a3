#pragma once

#include "PassLogFolder.h"
#include "plan/FfmpegTranslator.h"

#include <QByteArray>
#include <QList>

// The FFmpeg runs of one conversion, one after the other: one run, or for
// a size limit (FfmpegTranslator::Result::maxBytes) the encoder's first
// pass, which only measures the picture, and the pass that writes the
// file; then the size check. A file over the limit is encoded again at a
// rate lowered by how far it went over, at most twice, and no more once a
// lower rate no longer makes it smaller (the encoder's coarsest quantiser
// is reached); one that is still too large is not delivered.
//
// Before each run of a conversion that takes several, a line for the
// progress of the whole says which part of the work it covers
// (ConverterContract::passAnnouncement).
class EncodingRuns {
public:
    struct Run {
        QList<QByteArray> arguments; // FFmpeg's, without the program
        bool writesOutput = true;    // false for a first pass
        QByteArray announcement;     // the progress line before it; empty for none
    };

    // A first pass costs about a third of the one that writes the file.
    static constexpr double firstPassWork = 0.35;
    static constexpr int mostEncodingsAgain = 2;
    // Each new try aims this much lower, as a share of the limit.
    static constexpr double lowerEachTry = 0.03;

    // `writeName` is the file FFmpeg writes; `shownName` the destination as
    // the user named it, for messages.
    EncodingRuns(const FfmpegTranslator::Result &plan, const QByteArray &inputName,
                 const QByteArray &writeName, const QByteArray &shownName);

    // Makes the private folder for the passes' statistics where two passes
    // are run; 0, or the errno value.
    int prepare();
    // Removes the passes' statistics; for the stop path.
    void removeLogs() { m_logs.remove(); }

    bool hasNext() const { return !m_queue.isEmpty(); }
    Run takeNext();
    // After a run that wrote the file: its size decides whether it is
    // encoded again.
    void written(qint64 bytes);
    // Why the written file is not delivered; empty when it may be.
    QByteArray problem() const { return m_problem; }

    // The runs as planned, before any new try: for --explain.
    QList<QList<QByteArray>> planned() const;

    // Whether the plan is encoded in two passes.
    static bool encodesTwice(const FfmpegTranslator::Result &plan);

private:
    QList<QByteArray> firstPass(const QByteArray &logPrefix) const;
    QList<QByteArray> encoding(int videoKbit, const QByteArray &logPrefix) const;
    QList<QByteArray> withPass(QStringList options, int pass, const QByteArray &logPrefix) const;
    // FFmpeg's arguments with these options, writing the file.
    QList<QByteArray> arguments(const QStringList &options) const;
    void queueEncoding(int videoKbit);
    QByteArray announcement(int index) const;

    FfmpegTranslator::Result m_plan;
    QByteArray m_inputName;
    QByteArray m_writeName;
    QByteArray m_shownName;
    bool m_twoPasses;
    PassLogFolder m_logs;
    QList<Run> m_queue;
    QList<double> m_work; // of each run, those done and those queued
    int m_taken = 0;
    int m_videoKbit = 0;
    int m_encodedAgain = 0;
    qint64 m_lastBytes = 0;
    QByteArray m_problem;
};
