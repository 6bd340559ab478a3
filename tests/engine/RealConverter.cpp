/*
 * Runs the built converter in two ways: as a plain child process whose merged output is handed
 * back, and through an AVC job whose recorded events are handed back. Both take the FFmpeg to use
 * as a path and pass it in one environment variable, the first in a copied environment for that
 * child, the second by changing this process's environment for the length of the call. Both are
 * bounded by the same time limit.
 */
#include "RealConverter.h"

#include "AVC.h"
#include "ConverterContract.h"
#include "EventRecorder.h"
#include "ProgramRun.h"
#include "RealtimeFfmpeg.h"
#include "TestMedia.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int runTimeoutMs = 60000;
constexpr const char *ffmpegVariable = ConverterContract::ffmpegVariable;

QString converterPath() {
    return RealConverter::folder() + u'/' + AVC::converterFileName();
}

// TRELLIN_FFMPEG for the converters this test process starts, while it lasts.
class ChosenFfmpeg {
public:
    explicit ChosenFfmpeg(const QString &ffmpeg)
        : m_before(qgetenv(ffmpegVariable)), m_was(qEnvironmentVariableIsSet(ffmpegVariable)) {
        qputenv(ffmpegVariable, QFile::encodeName(ffmpeg));
    }
    ~ChosenFfmpeg() {
        // An unset variable and one set to an empty text both read as an empty array, so m_was
        // keeps the two apart.
        if (m_was)
            qputenv(ffmpegVariable, m_before);
        else
            qunsetenv(ffmpegVariable);
    }
    ChosenFfmpeg(const ChosenFfmpeg &) = delete;
    ChosenFfmpeg &operator=(const ChosenFfmpeg &) = delete;

private:
    QByteArray m_before;
    bool m_was;
};

} // namespace

bool RealConverter::available() {
    return QFileInfo(converterPath()).isExecutable() &&
           !QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty();
}

QString RealConverter::folder() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR");
}

QString RealConverter::pacedFfmpeg(const QString &folder) {
    const QString path = folder + u"/paced-ffmpeg"_s;
    return writeRealtimeFfmpeg(path) ? path : QString();
}

QByteArray RealConverter::output(const QStringList &arguments, const QString &ffmpeg,
                                 int *exitCode) {
    // A copy, so this process's own variables stay as they are. exitCode must point to an int, as
    // it is written without a check.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ffmpegVariable), ffmpeg);
    const ProgramRun run =
        runProgram(converterPath(), arguments,
                   ProgramOptions().timeout(runTimeoutMs).merged().with(environment));
    *exitCode = run.exitCode;
    return run.out;
}

QString RealConverter::makeClip(const QString &folder) {
    const QString clip = folder + u"/clip.avi"_s;
    TestClipSpec spec;
    spec.seconds = 3;
    spec.channels = 1;
    return makeTestClip(clip, spec) ? clip : QString();
}

double RealConverter::durationOf(const QString &media) {
    bool ok = false;
    const double seconds = probeMedia(media)
                               .value(u"format"_s)
                               .toObject()
                               .value(u"duration"_s)
                               .toString()
                               .toDouble(&ok);
    // A missing field becomes an empty text on the way, which does not parse, so ok stays false
    // and the answer is -1.
    return ok ? seconds : -1;
}

QStringList RealConverter::convertWithJob(const QString &clip, const QString &destination,
                                          const QString &ffmpeg) {
    // Declared first and so destroyed last: the variable outlasts the job.
    const ChosenFfmpeg chosen(ffmpeg);
    QTimer timer;
    AVC job(&timer);
    EventRecorder recorder(job);
    job.setApplicationFolder(folder());
    job.setSourceFile(clip);
    job.setDestFile(destination);
    job.ConvertMedia(false);
    // The wait runs the event loop, which timer and process events need.
    if (!QTest::qWaitFor([&recorder] { return recorder.ended(); }, runTimeoutMs))
        return {};
    return recorder.events();
}

QList<int> RealConverter::percents(const QStringList &events) {
    QList<int> result;
    for (const QString &event : events) {
        if (event.startsWith(u"Progress:"_s))
            result.append(event.sliced(9).toInt());
    }
    return result;
}
