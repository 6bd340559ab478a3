// Start-up time and idle cost of the window program.
//
//   window_start_ms    median time from starting the process to the window's first paint
//   idle_cpu_percent   processor time the program uses over 10 s of idling with
//                      "Custom Format" chosen (the panel timer keeps ticking)

#include "StoredOption.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

QString programPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/trellin-media-converter");
}

// The caller's environment is kept apart from the settings folder and the report mode. A
// QT_QPA_PLATFORM that is already set wins, so the figures can also be taken on a real display.
void prepare(QProcess &program, const QString &configHome, const QString &report) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TRELLIN_REPORT_SHOWN"), report);
    program.setProcessEnvironment(environment);
    // Standard output stays on its own pipe, which waitUntilShown() reads.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

// Waits for the program's "window-shown" line.
bool waitUntilShown(QProcess &program, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (clock.elapsed() < timeoutMs) {
        // Returns as soon as output arrives, so the 50 ms bound how late an exit or the timeout is
        // noticed, not how exact the start time is.
        if (program.waitForReadyRead(50))
            output += program.readAllStandardOutput();
        // Searched in all output so far, as the line may arrive in pieces, and before the state
        // check, so that a program that prints it and ends at once still counts as shown.
        if (output.contains("window-shown"))
            return true;
        if (program.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

std::optional<double> startOnce(const QString &configHome) {
    QProcess program;
    prepare(program, configHome, QStringLiteral("quit"));
    QElapsedTimer clock;
    clock.start();
    program.start(programPath(), QStringList());
    if (!waitUntilShown(program, 30000))
        return std::nullopt;
    // Read before the wait below, so that the program's shutdown is not counted.
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    program.waitForFinished(10000);
    return elapsed;
}

// User plus system time of a process, in clock ticks.
std::optional<long long> cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

std::optional<double> idleCpuPercent(const QString &configHome, int seconds) {
    {
        // The inner scope matters: QSettings writes the file at the latest when destroyed, which
        // must come before the program starts and reads it.
        QSettings seed(configHome + QStringLiteral("/Vexmira/Vexmira.conf"), QSettings::IniFormat);
        seed.setValue(storedOptionSettingsKey(StoredOption::ProfileName),
                      QStringLiteral("Custom Format"));
    }
    QProcess program;
    prepare(program, configHome, QStringLiteral("stay"));
    program.start(programPath(), QStringList());
    if (!waitUntilShown(program, 30000))
        return std::nullopt;
    // Keeps work left over from start-up out of the idle figure.
    QThread::msleep(500);
    const auto before = cpuTicks(program.processId());
    QElapsedTimer clock;
    clock.start();
    QThread::sleep(seconds);
    const auto after = cpuTicks(program.processId());
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    program.terminate();
    program.waitForFinished(10000);
    // Checked only now, so that the program is ended even when a sample failed.
    if (!before || !after)
        return std::nullopt;
    // With 100 ticks a second, 5 ticks over 10 s give 100 * 5 / 100 / 10 = 0.5 percent of one
    // processor.
    return 100.0 * double(*after - *before) / double(sysconf(_SC_CLK_TCK)) / wall;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir configHome;
    int status = 0;

    QList<double> starts;
    // The starts come before the idle run, which stores a profile in the same folder.
    for (int run = 0; run < 7; ++run) {
        if (const auto elapsed = startOnce(configHome.path()))
            starts.append(*elapsed);
    }
    if (starts.isEmpty()) {
        std::fputs("window_start_ms: failed\n", stderr);
        status = 1;
    } else {
        std::sort(starts.begin(), starts.end());
        // Of seven starts this is the fourth. Failed starts are left out, and an even count gives
        // the upper of the middle two.
        std::printf("window_start_ms: %.1f ms\n", starts.at(starts.size() / 2));
    }

    if (const auto cpu = idleCpuPercent(configHome.path(), 10)) {
        std::printf("idle_cpu_percent: %.2f %%\n", *cpu);
    } else {
        std::fputs("idle_cpu_percent: failed\n", stderr);
        status = 1;
    }
    return status;
}
