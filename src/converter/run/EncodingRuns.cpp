#include "EncodingRuns.h"

#include "ByteSize.h"
#include "ConverterContract.h"
#include "fit/RateFloor.h"
#include "plan/SizeBudget.h"
#include "plan/SizedTranslation.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// x265 keeps its own statistics, named inside its parameter list.
bool isX265(const QString &encoder) {
    return encoder == u"libx265"_s;
}

// The value after `option`, replaced; appended with it when missing.
void setOption(QStringList &options, const QString &option, const QString &value) {
    const qsizetype at = options.indexOf(option);
    if (at >= 0 && at + 1 < options.size())
        options[at + 1] = value;
    else
        options << option << value;
}

QByteArray percent(double share) {
    return QByteArray::number(std::lround(share * 100)) + '%';
}

} // namespace

EncodingRuns::EncodingRuns(const FfmpegTranslator::Result &plan, const QByteArray &inputName,
                           const QByteArray &writeName, const QByteArray &shownName)
    : m_plan(plan), m_inputName(inputName), m_writeName(writeName), m_shownName(shownName),
      m_twoPasses(encodesTwice(plan)), m_videoKbit(plan.budget.videoKbit()) {}

// Two passes need the encoder's statistics, and a rate to aim at; x265
// reads the name of its statistics from a list that ':' and '=' divide.
bool EncodingRuns::encodesTwice(const FfmpegTranslator::Result &plan) {
    if (plan.maxBytes <= 0 || plan.budget.videoKbit() <= 0 ||
        !SizedTranslation::encodesInTwoPasses(plan.videoEncoder))
        return false;
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    return !isX265(plan.videoEncoder) || (!folder.contains(':') && !folder.contains('='));
}

int EncodingRuns::prepare() {
    if (m_twoPasses) {
        if (const int error = m_logs.create())
            return error;
        m_queue << Run{firstPass(m_logs.logPrefix()), false, {}};
        m_work << firstPassWork;
    }
    queueEncoding(m_videoKbit);
    return 0;
}

void EncodingRuns::queueEncoding(int videoKbit) {
    m_queue << Run{encoding(videoKbit, m_logs.logPrefix()), true, {}};
    m_work << 1.0;
}

EncodingRuns::Run EncodingRuns::takeNext() {
    Run run = m_queue.takeFirst();
    if (m_work.size() > 1)
        run.announcement = announcement(m_taken);
    ++m_taken;
    return run;
}

// "Pass 2 of 2: 26% to 100% of the work"
QByteArray EncodingRuns::announcement(int index) const {
    double total = 0;
    for (const double work : m_work)
        total += work;
    double before = 0;
    for (int i = 0; i < index; ++i)
        before += m_work.at(i);
    return ConverterContract::passAnnouncement + QByteArray::number(index + 1) + " of " +
           QByteArray::number(m_work.size()) + ": " + percent(before / total) + " to " +
           percent((before + m_work.at(index)) / total) + " of the work";
}

void EncodingRuns::written(qint64 bytes) {
    if (m_plan.maxBytes <= 0 || bytes <= m_plan.maxBytes)
        return;
    const QByteArray over = "The converted file \"" + m_shownName + "\" came to " +
                            ByteSize::shown(bytes).toUtf8() + ", more than the " +
                            ByteSize::shown(m_plan.maxBytes).toUtf8() + " it must fit in";
    // A lower rate that made the file hardly smaller will not make it fit.
    const bool stuck = m_lastBytes > 0 && double(bytes) > 0.97 * double(m_lastBytes);
    m_lastBytes = bytes;
    if (m_encodedAgain >= mostEncodingsAgain || m_videoKbit <= 0 || stuck) {
        m_problem = over + (m_encodedAgain > 0 ? ", also when encoded again at a lower rate" : "") +
                    ", and was not kept. Choose a larger size, or a shorter part.";
        return;
    }
    // The picture gives up what the file went over, and a little more each try.
    ++m_encodedAgain;
    const double aim = double(m_plan.maxBytes) * (SizeBudget::fill - lowerEachTry * m_encodedAgain);
    const double other = double(m_plan.budget.otherBytes());
    const double picture = double(bytes) - other;
    const double share =
        picture > 0.1 * double(bytes) ? (aim - other) / picture : aim / double(bytes);
    const int lowered = int(std::floor(m_videoKbit * std::min(share, 0.99)));
    if (lowered < RateFloor::videoKilobits) {
        m_problem = over + ", and a lower rate would leave no watchable picture. Choose a larger "
                           "size, or a shorter part.";
        return;
    }
    m_videoKbit = lowered;
    queueEncoding(lowered);
}

QList<QList<QByteArray>> EncodingRuns::planned() const {
    const QByteArray logPrefix = PassLogFolder::logPrefixIn(PassLogFolder::pattern());
    QList<QList<QByteArray>> runs;
    if (m_twoPasses)
        runs << firstPass(logPrefix);
    runs << encoding(m_videoKbit, logPrefix);
    return runs;
}

// The first pass writes nothing but the statistics: no sound, subtitles
// or data, into nothing. It must see the very frames the second one
// encodes, and FFmpeg keeps, drops and repeats frames by what the output's
// format takes, so it writes that format, to /dev/null; an MP4 index is not
// moved to the front there, which would read the file back.
QList<QByteArray> EncodingRuns::firstPass(const QByteArray &logPrefix) const {
    QList<QByteArray> all = withPass(m_plan.options, 1, logPrefix);
    all.removeLast();
    all << "-an"
        << "-sn"
        << "-dn";
    if (m_plan.options.contains(u"-movflags"_s))
        all << "-movflags"
            << "-faststart";
    const QByteArray muxer = m_plan.container.muxer().toUtf8();
    if (muxer.isEmpty())
        all << "-f"
            << "null"
            << "-";
    else
        all << "-f" << muxer << "/dev/null";
    return all;
}

QList<QByteArray> EncodingRuns::encoding(int videoKbit, const QByteArray &logPrefix) const {
    if (m_plan.maxBytes <= 0 || videoKbit <= 0)
        return arguments(m_plan.options);
    QStringList options = m_plan.options;
    setOption(options, u"-b:v"_s, u"%1k"_s.arg(videoKbit));
    if (!m_twoPasses)
        return arguments(options);
    return withPass(options, 2, logPrefix);
}

// The options with those of pass `pass`, and the file to write.
QList<QByteArray> EncodingRuns::withPass(QStringList options, int pass,
                                         const QByteArray &logPrefix) const {
    const QString prefix = QFile::decodeName(logPrefix);
    if (isX265(m_plan.videoEncoder)) {
        const qsizetype at = options.indexOf(u"-x265-params"_s);
        const QString given = at >= 0 && at + 1 < options.size() ? options.at(at + 1) : QString();
        setOption(options, u"-x265-params"_s,
                  (given.isEmpty() ? QString() : given + u':') +
                      u"pass=%1:stats=%2.x265"_s.arg(pass).arg(prefix));
    } else {
        options << u"-pass"_s << QString::number(pass) << u"-passlogfile"_s << prefix;
    }
    return arguments(options);
}

QList<QByteArray> EncodingRuns::arguments(const QStringList &options) const {
    FfmpegTranslator::Result plan = m_plan;
    plan.options = options;
    return plan.arguments(m_inputName, m_writeName);
}
