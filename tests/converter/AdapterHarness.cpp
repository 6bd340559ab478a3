#include "AdapterHarness.h"

#include "TestMedia.h"

#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

QString AdapterHarness::Run::lastLine() const {
    const QStringList lines = output.split(QRegularExpression(u"[\r\n]"_s), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return it->trimmed();
    }
    return {};
}

QString AdapterHarness::adapterPath() {
    return qEnvironmentVariable("TRELLIN_BIN_DIR") + u"/avformat.dll"_s;
}

AdapterHarness::Run AdapterHarness::runAdapter(const QStringList &arguments,
                                               const QProcessEnvironment &environment,
                                               const QString &workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(adapterPath(), arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
    }
    run.exitCode = process.exitCode();
    run.crashed = run.crashed || process.exitStatus() != QProcess::NormalExit;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

bool AdapterHarness::makeClip(const QString &path, const QString &size, double seconds,
                              const QString &extra) {
    TestClipSpec spec;
    spec.pattern = u"testsrc2"_s;
    spec.size = size;
    spec.seconds = seconds;
    spec.videoQuality = u"4"_s;
    if (!extra.isEmpty())
        spec.extraArguments = extra.split(u' ');
    return makeTestClip(path, spec);
}

QStringList AdapterHarness::hiddenFiles(const QString &folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(u"^\\."_s));
}
