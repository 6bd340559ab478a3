/*
 * Puts questions to FFmpeg by running it as a child process and reading back what it prints. The
 * call operator looks in the answer store first, runs askOnce() only when nothing is kept there,
 * and reports a time-out or an overlong answer through the callback. The text comes back even when
 * it is incomplete, but only a complete answer goes into the store.
 */
#include "FfmpegAsker.h"

#include "ChildProcess.h"

using namespace Qt::StringLiterals;

FfmpegAsker::FfmpegAsker(const QByteArray &ffmpeg, std::function<void(const QString &)> say,
                         FfmpegAnswerStore store)
    : m_ffmpeg(ffmpeg), m_say(std::move(say)), m_store(std::move(store)) {}

FfmpegAsker::Answer FfmpegAsker::askOnce(const QByteArray &ffmpeg,
                                         const QList<QByteArray> &arguments, int timeLimit,
                                         const std::function<void(int signal)> &onStop) {
    Answer answer;
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::Both;
    // The text never grows beyond sizeLimit: a chunk is cut to the room left, so with 10 bytes of
    // room a chunk of 4096 adds 10. The callback returns false as soon as the text is full.
    how.onOutput = [&text = answer.text](QByteArrayView chunk) {
        text += chunk.first(std::min(chunk.size(), sizeLimit - text.size()));
        return text.size() < sizeLimit;
    };
    how.onStop = onStop;
    how.stopGraceMs = 0;
    how.timeLimitMs = timeLimit;
    answer.ending = ChildProcess::run(ffmpeg, arguments, how);
    return answer;
}

QString FfmpegAsker::operator()(const QStringList &arguments) const {
    // The key is the argument list as the caller gave it, without the "-hide_banner" added below;
    // keep() must use the same list or the answer would not be found again.
    if (const std::optional<QString> kept = m_store.find(arguments))
        return *kept;
    QList<QByteArray> all = {"-hide_banner"};
    for (const QString &argument : arguments)
        all << argument.toUtf8();
    const auto [answer, ending] = askOnce(m_ffmpeg, all);
    const QString question = u"ffmpeg "_s + arguments.join(u' ');
    // An empty m_say must not be called, since an empty std::function throws. A time-out is
    // reported ahead of a cut-off answer.
    if (ending.timedOut && m_say)
        m_say(
            u"FFmpeg did not answer \"%1\" within %2 s; going on without its answer"_s.arg(question)
                .arg(timeLimitMs / 1000));
    else if (ending.cutShort && m_say)
        m_say(u"FFmpeg's answer to \"%1\" is longer than %2 bytes; only its beginning is read"_s
                  .arg(question)
                  .arg(sizeLimit));
    const QString text = QString::fromLocal8Bit(answer);
    // Only an answer that FFmpeg gave in full is kept: a later conversion
    // asks again rather than inherit a time-out or a stop.
    const bool complete = ending.started && !ending.timedOut && !ending.cutShort &&
                          ending.stopSignal == 0 && ending.status >= 0 && ending.status < 128;
    // A non-zero exit status below 128 still counts as an answer, so a question that FFmpeg ends
    // with status 1 is kept too.
    if (complete)
        m_store.keep(arguments, text);
    return text;
}
