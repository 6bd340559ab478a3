/*
 * Runs one program to its end or its time limit and sorts the outcome into timed out, crashed or
 * an exit code.
 */
#include "ProgramRun.h"

#include <QProcess>

ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const ProgramOptions &options) {
    QProcess process;
    process.setProcessEnvironment(options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    process.setProcessChannelMode(options.mergeChannels ? QProcess::MergedChannels
                                                        : QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);

    ProgramRun run;
    if (!process.waitForFinished(options.timeoutMs)) {
        // The wait also fails when the program never started; it is then not running, and that is
        // no timeout.
        run.timedOut = process.state() != QProcess::NotRunning;
        process.kill();
        // Collects the killed program, so its exit status and last output can be read; it then
        // counts as crashed too.
        process.waitForFinished();
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    // Without the check for FailedToStart, a missing program would report exit code 0 and pass as
    // a success.
    if (!run.timedOut && !run.crashed && process.error() != QProcess::FailedToStart)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    if (!options.mergeChannels)
        run.err = process.readAllStandardError();
    return run;
}
