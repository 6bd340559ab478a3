#include "FfmpegAsker.h"

#include "ChildProcess.h"

using namespace Qt::StringLiterals;

FfmpegAsker::FfmpegAsker(const QByteArray &ffmpeg, std::function<void(const QString &)> say,
                         FfmpegAnswerStore store)
    : m_ffmpeg(ffmpeg), m_say(std::move(say)), m_store(std::move(store)) {}

QString FfmpegAsker::operator()(const QStringList &arguments) const {
    if (const std::optional<QString> kept = m_store.find(arguments))
        return *kept;
    QList<QByteArray> raw;
    for (const QString &argument : arguments)
        raw << argument.toUtf8();
    const Answer answer = ask(raw);
    // Only an answer that FFmpeg gave in full is kept: a later conversion
    // asks again rather than inherit a time-out or a stop.
    if (answer.complete)
        m_store.keep(arguments, answer.text);
    return answer.text;
}

QString FfmpegAsker::askOnce(const QList<QByteArray> &arguments) const {
    return ask(arguments).text;
}

FfmpegAsker::Answer FfmpegAsker::ask(const QList<QByteArray> &arguments) const {
    QByteArray answer;
    ChildProcess::Run how;
    how.capture = ChildProcess::Capture::Both;
    how.onOutput = [&answer](QByteArrayView chunk) {
        answer += chunk.first(std::min(chunk.size(), sizeLimit - answer.size()));
        return answer.size() < sizeLimit;
    };
    how.stopGraceMs = 0;
    how.timeLimitMs = timeLimitMs;
    const ChildProcess::Ending ending =
        ChildProcess::run(m_ffmpeg, QList<QByteArray>{"-hide_banner"} + arguments, how);
    const QString question = u"ffmpeg "_s + QString::fromLocal8Bit(arguments.join(' '));
    if (ending.timedOut && m_say)
        m_say(
            u"FFmpeg did not answer \"%1\" within %2 s; going on without its answer"_s.arg(question)
                .arg(timeLimitMs / 1000));
    else if (ending.cutShort && m_say)
        m_say(u"FFmpeg's answer to \"%1\" is longer than %2 bytes; only its beginning is read"_s
                  .arg(question)
                  .arg(sizeLimit));
    const bool complete = ending.started && !ending.timedOut && !ending.cutShort &&
                          ending.stopSignal == 0 && ending.status >= 0 && ending.status < 128;
    return {QString::fromLocal8Bit(answer), complete};
}
