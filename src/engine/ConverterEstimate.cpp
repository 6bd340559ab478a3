/*
 * Runs the converter in its estimate mode, gathers its output up to a fixed size and turns that
 * text, together with the way the process ended, into one Answer. Starting again drops the earlier
 * run, so at most one process is held. The single-shot timer cancels a slow run, which still ends
 * through onEnded() and is answered; cancel() ends a run without an answer.
 */
#include "ConverterEstimate.h"

#include "ConverterContract.h"
#include "ProgressParser.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The converter prints at most a few notices and its answer; its FFmpeg
// says nothing here.
constexpr qsizetype mostOutput = 256 * 1024;

// The lines for people.
QStringList lines(const QByteArray &output) {
    QStringList all;
    // A carriage return ends a line too; the empty piece that "\r\n" leaves between its two
    // characters is dropped by the trim test.
    for (const QString &line :
         QString::fromLocal8Bit(output).split(QRegularExpression(u"[\r\n]"_s)))
        if (!line.trimmed().isEmpty() && !ProgressParser::isMachineLine(line.toLocal8Bit()))
            all << line.trimmed();
    return all;
}

} // namespace

ConverterEstimate::ConverterEstimate(QObject *parent) : QObject(parent) {
    m_limit.setSingleShot(true);
    m_limit.setInterval(timeLimitMs);
    connect(&m_limit, &QTimer::timeout, this, &ConverterEstimate::onTimeout);
}

void ConverterEstimate::start(const QString &converterPath, const QStringList &arguments) {
    cancel();
    m_output.clear();
    m_timedOut = false;
    m_process = new ConverterProcess(this);
    // Beyond mostOutput the text is dropped while the converter runs on: with 262000 bytes held, a
    // chunk of 1000 adds only 144.
    connect(m_process, &ConverterProcess::outputReceived, this, [this](const QByteArray &chunk) {
        if (m_output.size() < mostOutput)
            m_output += chunk.first(std::min(chunk.size(), mostOutput - m_output.size()));
    });
    connect(m_process, &ConverterProcess::ended, this, &ConverterEstimate::onEnded);
    m_limit.start();
    m_process->start(converterPath,
                     QStringList{QString::fromLatin1(ConverterContract::estimateMode)} + arguments);
}

void ConverterEstimate::cancel() {
    m_limit.stop();
    if (!m_process)
        return;
    // Deleting it stops the converter; its end is no answer.
    disconnect(m_process, nullptr, this, nullptr);
    delete std::exchange(m_process, nullptr);
}

bool ConverterEstimate::isRunning() const {
    return m_process != nullptr;
}

void ConverterEstimate::onTimeout() {
    // Set before cancel(), so that onEnded() finds it even if the end is reported from within that
    // call.
    m_timedOut = true;
    if (m_process)
        m_process->cancel();
}

void ConverterEstimate::onEnded(ConverterProcess::Outcome outcome, const QString &detail) {
    m_limit.stop();
    const int status = m_process->exitStatus();
    std::exchange(m_process, nullptr)->deleteLater();
    Answer answer = answerOf(m_output, outcome, status, detail);
    // A timeout overrides even a complete estimate, but the notices received so far are kept.
    if (m_timedOut)
        answer = {Answer::Kind::Unanswered, -1, -1, u"the converter took too long"_s,
                  answer.notices};
    Q_EMIT answered(answer);
}

ConverterEstimate::Answer ConverterEstimate::answerOf(const QByteArray &output,
                                                      ConverterProcess::Outcome outcome,
                                                      int exitStatus, const QString &detail) {
    Answer answer;
    ConverterNotices notices(QString::fromLatin1(ConverterContract::programName));
    // The added line end closes a last line that came without one.
    answer.notices = notices.feed(QByteArray(output).append('\n'));
    const QString estimated = QString::fromLatin1(ConverterContract::estimateAnswer);
    const QString none = QString::fromLatin1(ConverterContract::noEstimate);
    static const QRegularExpression figures(u"^(\\d+) bytes, (\\d+) seconds$"_s);
    const QStringList said = lines(output);
    for (const QString &line : said) {
        if (!line.startsWith(estimated))
            continue;
        const QRegularExpressionMatch match = figures.match(line.mid(estimated.size()));
        // Figures count only after a successful end: "1048576 bytes, 90 seconds" behind the prefix
        // gives 1048576 and 90. Figures from a failed run fall through to the tests below.
        if (match.hasMatch() && outcome == ConverterProcess::Outcome::Succeeded) {
            answer.kind = Answer::Kind::Estimated;
            answer.bytes = match.captured(1).toLongLong();
            answer.seconds = match.captured(2).toDouble();
            return answer;
        }
    }
    // When the converter said nothing, the process's detail takes the place of its last line in
    // the tests below.
    const QString last = said.isEmpty() ? detail : said.constLast();
    // The last line is the refusal's reason unless it begins with the no-estimate text, handled
    // next, or with the program's own name.
    if (outcome == ConverterProcess::Outcome::Failed &&
        exitStatus == ConverterContract::notConverted && !last.startsWith(none) &&
        !last.startsWith(QString::fromLatin1(ConverterContract::programName))) {
        answer.kind = Answer::Kind::Refused;
        answer.reason = last;
        return answer;
    }
    if (last.startsWith(none)) {
        answer.kind = Answer::Kind::Unavailable;
        answer.reason = last.mid(none.size());
        return answer;
    }
    answer.reason = detail.isEmpty() ? u"the converter gave none"_s : detail;
    return answer;
}

// Builds the form answerOf() recognises as Unavailable, where the prefix is cut off again to
// regain the reason.
QString ConverterEstimate::noEstimateText(const QString &reason) {
    return QString::fromLatin1(ConverterContract::noEstimate) + reason;
}
