#pragma once

#include "ChildProcess.h"
#include "FfmpegAnswerStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Asks FFmpeg what it can do (`ffmpeg -hide_banner ARGUMENTS`) and returns
// what it printed on either stream. The answer is bounded in time and size,
// so that an FFmpeg that hangs or floods cannot hold the conversion; a stop
// signal ends the question at once. A complete answer is kept in the
// caller's answer store, and an answer found there is not asked again.
class FfmpegAsker {
public:
    static constexpr int timeLimitMs = 10000;
    // The longest answer, FFmpeg's list of codecs, is about 30 kB.
    static constexpr qsizetype sizeLimit = 1024 * 1024;
    static_assert(sizeLimit <= FfmpegAnswerStore::answerLimit,
                  "every complete answer fits in the answer store");

    // `say` gets one line when an answer is cut short.
    FfmpegAsker(const QByteArray &ffmpeg, std::function<void(const QString &)> say,
                FfmpegAnswerStore store = {});

    QString operator()(const QStringList &arguments) const;
    // Asks a question whose answer may change (about an input file, by its
    // name as raw bytes): never looked up or kept in the store.
    QString askUnkept(const QList<QByteArray> &arguments) const;

private:
    // One run of FFmpeg with these arguments (after the program), its answer
    // on either stream cut at sizeLimit, killed after timeLimitMs.
    struct Answer {
        QByteArray text;
        ChildProcess::Ending ending;
    };
    static Answer askOnce(const QByteArray &ffmpeg, const QList<QByteArray> &arguments);

    // Asks with "-hide_banner", saying when the answer is cut short;
    // `complete` when FFmpeg gave it in full.
    QString ask(const QList<QByteArray> &arguments, bool &complete) const;

    QByteArray m_ffmpeg;
    std::function<void(const QString &)> m_say;
    FfmpegAnswerStore m_store;
};
