#include "ChildProcess.h"

#include "BlockedStopSignals.h"
#include "ConverterContract.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Longest wait between two looks at the program, in case its SIGCHLD was
// merged with an earlier one.
constexpr int maxPollMs = 250;
// How long output left in the pipe after the program ended may take to be
// copied on, so that a reader that no longer reads cannot hold us.
constexpr int drainMs = 1000;
constexpr qsizetype readSize = 64 * 1024;

struct Argv {
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;

    Argv(const QByteArray &program, const QList<QByteArray> &arguments) {
        storage.push_back(program);
        storage.insert(storage.end(), arguments.cbegin(), arguments.cend());
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
};

// Closes every descriptor above the standard three but the kept ones, in
// rising order (a -1 among them stands for none), which stay open across
// exec. Async-signal-safe.
void closeAllBut(const std::vector<int> &kept) {
    unsigned from = STDERR_FILENO + 1;
    for (const int fd : kept) {
        if (fd < int(from))
            continue;
        fcntl(fd, F_SETFD, 0);
        if (fd > int(from))
            close_range(from, unsigned(fd - 1), 0);
        from = unsigned(fd) + 1;
    }
    close_range(from, ~0U, 0);
}

// The descriptors the forked child is given.
struct ChildDescriptors {
    int input;
    int null;
    int output;     // the captured output's pipe
    int progress;   // the progress pipe's writing end, or -1
    int progressAs; // its number in the program
    // Kept under their own numbers, in rising order, progressAs among them.
    const std::vector<int> *kept;
};

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(const Argv &argv, const ChildDescriptors &fds,
                            ChildProcess::Capture capture, pid_t parent) {
    // Killed, not asked, when this process ends: nobody would be left to
    // remove what it writes, and a program blocked in a read may not act on
    // a polite signal at all.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(fds.input, STDIN_FILENO);
    switch (capture) {
    case ChildProcess::Capture::StandardOutput:
        dup2(fds.output, STDOUT_FILENO);
        dup2(fds.null, STDERR_FILENO);
        break;
    case ChildProcess::Capture::StandardError:
        dup2(fds.output, STDERR_FILENO);
        break;
    case ChildProcess::Capture::Both:
        dup2(fds.output, STDOUT_FILENO);
        dup2(fds.output, STDERR_FILENO);
        break;
    }
    // After the standard three, which no longer need what it may replace.
    if (fds.progress >= 0)
        dup2(fds.progress, fds.progressAs);
    // Whatever else this process inherited (a caller's pipes) is not
    // FFmpeg's to hold open.
    closeAllBut(*fds.kept);
    execv(argv.pointers[0], argv.pointers.data());
    static constexpr char message[] = ": cannot run FFmpeg\n";
    [[maybe_unused]] auto named = write(STDERR_FILENO, ConverterContract::programName,
                                        sizeof ConverterContract::programName - 1);
    [[maybe_unused]] auto written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(127);
}

int exitStatus(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

int msUntil(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
    return int(std::max<long long>(0, left.count()));
}

// Waits for one started program, passing its output on as it comes.
class Supervisor {
public:
    // The time limit counts from `since`.
    Supervisor(pid_t pid, int readFd, int progressFd, const ChildProcess::Run &how,
               Clock::time_point since)
        : m_pid(pid), m_read(readFd), m_progress(progressFd), m_how(how), m_copyTo(how.copyTo) {
        if (how.timeLimitMs >= 0)
            m_limitAt = since + std::chrono::milliseconds(how.timeLimitMs);
        m_lastProgress = Clock::now();
    }

    ChildProcess::Ending wait() {
        m_ending.started = true;
        while (!reap()) {
            pollOnce();
            interject();
            takeStop();
            watchProgress();
            enforceDeadlines();
        }
        drain();
        closeRead();
        closeFd(m_progress);
        return m_ending;
    }

private:
    void pollOnce() {
        pollfd fds[3] = {{BlockedStopSignals::descriptor(), POLLIN, 0}, {-1, 0, 0}, {-1, 0, 0}};
        // While a chunk waits to be copied on, nothing more is read: the
        // program then waits for our reader instead of us buffering for it.
        if (hasPending()) {
            fds[1] = {m_copyTo, POLLOUT, 0};
        } else {
            if (m_read >= 0)
                fds[1] = {m_read, POLLIN, 0};
            if (m_progress >= 0)
                fds[2] = {m_progress, POLLIN, 0};
        }
        if (poll(fds, 3, pollTimeoutMs()) <= 0)
            return;
        // The progress pipe only when the output has nothing: what the
        // program wrote there before its report is read first.
        if (fds[1].revents && hasPending())
            copySome();
        else if (fds[1].revents)
            readOutput();
        else if (fds[2].revents)
            readProgress();
    }

    bool hasPending() const { return m_pendingDone < m_pending.size(); }

    int pollTimeoutMs() const {
        int timeout = maxPollMs;
        for (const auto &deadline : {m_killAt, m_limitAt}) {
            if (deadline && !m_killed)
                timeout = std::min(timeout, msUntil(*deadline));
        }
        return timeout;
    }

    // Returns whether anything was read.
    bool readOutput() {
        char buffer[readSize];
        const ssize_t n = read(m_read, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return false;
        if (n <= 0) {
            closeRead();
            return false;
        }
        const QByteArrayView chunk(buffer, n);
        if (m_how.onOutput && !m_how.onOutput(chunk)) {
            m_ending.cutShort = true;
            killNow();
            closeRead();
            return true;
        }
        if (m_copyTo >= 0) {
            m_pending = chunk.toByteArray();
            m_pendingDone = 0;
            m_copyAtLineEnd = chunk.back() == '\n' || chunk.back() == '\r';
        }
        return true;
    }

    // Returns whether anything was read.
    bool readProgress() {
        char buffer[readSize];
        const ssize_t n = read(m_progress, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return false;
        if (n <= 0) {
            closeFd(m_progress);
            return false;
        }
        if (m_how.onProgress)
            m_how.onProgress(QByteArrayView(buffer, n));
        return true;
    }

    // Queues the caller's own lines where the copy stands at a line end;
    // returns whether there were any.
    bool interject() {
        if (!m_how.betweenLines || m_copyTo < 0 || hasPending() || !m_copyAtLineEnd)
            return false;
        QByteArray text = m_how.betweenLines();
        if (text.isEmpty())
            return false;
        m_pending = std::move(text);
        m_pendingDone = 0;
        return true;
    }

    // Writes no more than a pipe that polled writable takes without blocking.
    void copySome() {
        const size_t size = std::min<size_t>(PIPE_BUF, size_t(m_pending.size() - m_pendingDone));
        const ssize_t n = write(m_copyTo, m_pending.constData() + m_pendingDone, size);
        if (n > 0) {
            m_pendingDone += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // Our reader is gone; keep reading so that the program goes on.
            stopCopying();
        }
    }

    void stopCopying() {
        m_copyTo = -1;
        m_pendingDone = m_pending.size();
    }

    // The program has ended: what it wrote last is still in the pipes.
    // Reads until they are empty, the output first; whatever may still hold
    // them open is not the program, so nothing more is waited for.
    void drain() {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(drainMs);
        for (;;) {
            if (hasPending()) {
                pollfd out{m_copyTo, POLLOUT, 0};
                if (poll(&out, 1, msUntil(deadline)) > 0)
                    copySome();
                else
                    stopCopying();
            } else if (!(m_read >= 0 && readOutput()) && !(m_progress >= 0 && readProgress()) &&
                       !interject()) {
                return;
            }
        }
    }

    void takeStop() {
        const int signal = BlockedStopSignals::stopSignal();
        if (!signal || m_ending.stopSignal)
            return;
        m_ending.stopSignal = signal;
        if (m_how.onStop)
            m_how.onStop(signal);
        askToEnd();
    }

    // Asks the program to end, and gives it the grace time to do so.
    void askToEnd() {
        if (m_killAt)
            return;
        signalGroup(SIGTERM);
        signalGroup(SIGCONT);
        m_killAt = Clock::now() + std::chrono::milliseconds(m_how.stopGraceMs);
    }

    void watchProgress() {
        if (m_how.stallLimitMs < 0 || !m_how.progressed || m_ending.stalled)
            return;
        const Clock::time_point now = Clock::now();
        if (m_how.progressed())
            m_lastProgress = now;
        else if (now - m_lastProgress >= std::chrono::milliseconds(m_how.stallLimitMs)) {
            m_ending.stalled = true;
            askToEnd();
        }
    }

    // The whole group: the program and whatever it started.
    void signalGroup(int signal) const { kill(-m_pid, signal); }

    void enforceDeadlines() {
        const Clock::time_point now = Clock::now();
        if (m_killAt && now >= *m_killAt)
            killNow();
        if (m_limitAt && now >= *m_limitAt && !m_killed) {
            m_ending.timedOut = true;
            killNow();
        }
    }

    void killNow() {
        if (m_killed)
            return;
        signalGroup(SIGKILL);
        m_killed = true;
    }

    bool reap() {
        int status = 0;
        for (;;) {
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_ending.status = exitStatus(status);
                return true;
            }
            if (done < 0 && errno == EINTR)
                continue;
            if (done < 0)
                return true;
            return false;
        }
    }

    static void closeFd(int &fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

    void closeRead() { closeFd(m_read); }

    pid_t m_pid;
    int m_read;
    int m_progress;
    const ChildProcess::Run &m_how;
    int m_copyTo;
    QByteArray m_pending;
    qsizetype m_pendingDone = 0;
    bool m_copyAtLineEnd = true;
    std::optional<Clock::time_point> m_killAt;
    std::optional<Clock::time_point> m_limitAt;
    Clock::time_point m_lastProgress;
    bool m_killed = false;
    ChildProcess::Ending m_ending;
};

} // namespace

std::function<bool(QByteArrayView)> ChildProcess::collectInto(QByteArray &text, qsizetype limit) {
    return [&text, limit](QByteArrayView chunk) {
        text += chunk.first(std::min(chunk.size(), limit - text.size()));
        return text.size() < limit;
    };
}

ChildProcess::Ending ChildProcess::run(const QByteArray &program,
                                       const QList<QByteArray> &arguments, const Run &how) {
    return ChildProcess(program, arguments, how).wait();
}

ChildProcess::ChildProcess(const QByteArray &program, const QList<QByteArray> &arguments, Run how)
    : m_how(std::move(how)), m_startedAt(Clock::now()) {
    start(program, arguments);
}

void ChildProcess::start(const QByteArray &program, const QList<QByteArray> &arguments) {
    const Argv argv(program, arguments);
    const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
    int output[2] = {-1, -1};
    int progress[2] = {-1, -1};
    const bool piped = pipe2(output, O_CLOEXEC) == 0 &&
                       (m_how.progressDescriptor < 0 || pipe2(progress, O_CLOEXEC) == 0);
    if (nullFd < 0 || !piped) {
        for (const int fd : {nullFd, output[0], output[1], progress[0], progress[1]}) {
            if (fd >= 0)
                close(fd);
        }
        return;
    }
    // Only our ends are non-blocking; the program's writes wait as usual.
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    if (progress[0] >= 0)
        fcntl(progress[0], F_SETFL, O_NONBLOCK);
    // Made before the fork: the child may not allocate.
    std::vector<int> kept(m_how.passedDescriptors.cbegin(), m_how.passedDescriptors.cend());
    if (progress[1] >= 0)
        kept.push_back(m_how.progressDescriptor);
    std::sort(kept.begin(), kept.end());
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        execChild(argv, {nullFd, nullFd, output[1], progress[1], m_how.progressDescriptor, &kept},
                  m_how.capture, parent);
    for (const int fd : {nullFd, output[1], progress[1]}) {
        if (fd >= 0)
            close(fd);
    }
    m_read = output[0];
    m_progressRead = progress[0];
    if (pid < 0) {
        for (int *fd : {&m_read, &m_progressRead}) {
            if (*fd >= 0)
                close(std::exchange(*fd, -1));
        }
        return;
    }
    // Also here, so that the group exists before any signal is sent to it.
    setpgid(pid, pid);
    m_pid = pid;
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_waited) {
        kill(-m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    for (const int fd : {m_read, m_progressRead}) {
        if (fd >= 0)
            close(fd);
    }
}

ChildProcess::Ending ChildProcess::wait() {
    if (m_pid <= 0 || m_waited)
        return {};
    m_waited = true;
    // The supervisor reads and closes the pipes.
    const int read = std::exchange(m_read, -1);
    const int progress = std::exchange(m_progressRead, -1);
    return Supervisor(m_pid, read, progress, m_how, m_startedAt).wait();
}
