/*
 * Answers come from the store when it has them, looked up under the arguments as the caller gave
 * them. On a miss the arguments go as raw bytes to ask(), which adds the banner option, has
 * askOnce() run the program and judges whether the answer is complete. askUnkept() enters at ask()
 * and so bypasses the store both ways.
 */
#include "FfmpegAsker.h"

#include "ChildProcess.h"

using namespace Qt::StringLiterals;

FfmpegAsker::FfmpegAsker(const QByteArray &ffmpeg, std::function<void(const QString &)> say,
                         FfmpegAnswerStore store)
    : m_ffmpeg(ffmpeg), m_say(std::move(say)), m_store(std::move(store)) {}

FfmpegAsker::Answer FfmpegAsker::askOnce(const QByteArray &ffmpeg,
                                         const QList<QByteArray> &arguments) {
    Answer answer;
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::Both;
    // The collector writes into answer.text by reference, so `answer` has to outlive the run.
    how.onOutput = ChildProcess::collectInto(answer.text, sizeLimit);
    how.stopGraceMs = 0;
    how.timeLimitMs = timeLimitMs;
    answer.ending = ChildProcess::run(ffmpeg, arguments, how);
    return answer;
}

QString FfmpegAsker::operator()(const QStringList &arguments) const {
    if (const std::optional<QString> kept = m_store.find(arguments))
        return *kept;
    QList<QByteArray> raw;
    for (const QString &argument : arguments)
        raw << argument.toUtf8();
    bool complete = false;
    const QString text = ask(raw, complete);
    // Only an answer that FFmpeg gave in full is kept: a later conversion
    // asks again rather than inherit a time-out or a stop.
    if (complete)
        m_store.keep(arguments, text);
    return text;
}

QString FfmpegAsker::askUnkept(const QList<QByteArray> &arguments) const {
    bool complete = false;
    return ask(arguments, complete);
}

QString FfmpegAsker::ask(const QList<QByteArray> &arguments, bool &complete) const {
    const auto [answer, ending] = askOnce(m_ffmpeg, QList<QByteArray>{"-hide_banner"} + arguments);
    const QString question = u"ffmpeg "_s + QString::fromLocal8Bit(arguments.join(' '));
    if (ending.timedOut && m_say)
        m_say(
            u"FFmpeg did not answer \"%1\" within %2 s; going on without its answer"_s.arg(question)
                .arg(timeLimitMs / 1000));
    else if (ending.cutShort && m_say)
        m_say(u"FFmpeg's answer to \"%1\" is longer than %2 bytes; only its beginning is read"_s
                  .arg(question)
                  .arg(sizeLimit));
    // An ordinary failure is an answer too: exit status 1 counts as complete, while 137 (128 plus
    // SIGKILL's 9) does not.
    complete = ending.started && !ending.timedOut && !ending.cutShort && ending.stopSignal == 0 &&
               ending.status >= 0 && ending.status < 128;
    // Text gathered before a time-out or a cut is returned as well; only `complete` tells it from
    // a whole answer.
    return QString::fromLocal8Bit(answer);
}
