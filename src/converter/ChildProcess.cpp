/*
 * Starts programs by fork and exec and collects their exit status. Both ways in go through spawn,
 * which prepares everything that allocates before the fork and leaves the child only the
 * descriptor and signal setup. captureOutput drains a pipe until it closes and then reaps the
 * child, while start leaves the child running and waitFor must follow to reap it.
 */
#include "ChildProcess.h"

#include "TerminationSignals.h"

#include <QFile>

#include <vector>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

struct Argv {
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;

    Argv(const QString &program, const QStringList &arguments) {
        storage.push_back(QFile::encodeName(program));
        for (const QString &argument : arguments)
            storage.push_back(QFile::encodeName(argument));
        // Pointers are taken only once storage is complete, and they stay usable only as long as
        // this object lives.
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
};

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(const Argv &argv, int nullFd, int outputFd, pid_t parent) {
#ifdef __linux__
    // The converter must not outlive this process, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, the death signal would never come; a changed
    // parent id reveals that case.
    if (getppid() != parent)
        _exit(127);
#else
    (void)parent;
#endif
    // An ignored SIGPIPE and a blocked signal mask both survive exec, so without this reset the
    // program could miss the SIGTERM that waitFor sends.
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(nullFd, STDIN_FILENO);
    if (outputFd >= 0) {
        dup2(outputFd, STDOUT_FILENO);
        dup2(nullFd, STDERR_FILENO);
    }
    // execv returns only on failure and does not search PATH. When output is captured, standard
    // error is already /dev/null, so the message below is not seen.
    execv(argv.pointers[0], argv.pointers.data());
    static const char message[] = "avformat.dll: cannot run FFmpeg\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, message, sizeof message - 1);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
}

// SIGKILL, signal 9, becomes 137.
int exitStatus(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

} // namespace

pid_t ChildProcess::spawn(const QString &program, const QStringList &arguments, int outputFd) {
    const Argv argv(program, arguments);
    const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullFd < 0)
        return -1;
    // Read before the fork, since the child could already have been handed to another parent.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        execChild(argv, nullFd, outputFd, parent);
    close(nullFd);
    return pid;
}

QByteArray ChildProcess::captureOutput(const QString &program, const QStringList &arguments) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    ChildProcess child;
    child.m_pid = child.spawn(program, arguments, fds[1]);
    // While the parent held this write end, read would never report the end of the output.
    close(fds[1]);
    QByteArray output;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    // Closed before waiting, so that a child still writing after a read error gets SIGPIPE instead
    // of blocking on a full pipe.
    close(fds[0]);
    int status = 0;
    // After a failed fork the pid is -1, which waitpid would take as any child.
    if (child.m_pid > 0)
        waitpid(child.m_pid, &status, 0);
    return output;
}

bool ChildProcess::start(const QString &program, const QStringList &arguments) {
    m_pid = spawn(program, arguments, -1);
    return m_pid > 0;
}

bool ChildProcess::reap(int *status) {
    for (;;) {
        const pid_t done = waitpid(m_pid, status, WNOHANG);
        if (done == m_pid)
            return true;
        if (done < 0 && errno == EINTR)
            continue;
        return false;
    }
}

int ChildProcess::waitFor(const std::function<void(int signal)> &onStop, int graceMs) {
    using Clock = std::chrono::steady_clock;
    bool stopping = false;
    bool killed = false;
    Clock::time_point deadline;
    int status = 0;
    for (;;) {
        // Reaping comes before any kill: until then the pid cannot be reused, so the signals below
        // reach the right process.
        if (reap(&status))
            return exitStatus(status);
        if (stopping && !killed && Clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            killed = true;
        }
        const timespec tick{0, 100 * 1000 * 1000};
        // Sleeps for at most 100 ms, so with a graceMs of 1000 SIGKILL follows roughly 1.0 to 1.1
        // s after the stop. The watched signals must be blocked for them to be collected here.
        const int signal = sigtimedwait(&TerminationSignals::watched(), nullptr, &tick);
        if (!TerminationSignals::isStop(signal) || stopping)
            continue;
        stopping = true;
        deadline = Clock::now() + std::chrono::milliseconds(graceMs);
        onStop(signal);
        kill(m_pid, SIGTERM);
    }
}
