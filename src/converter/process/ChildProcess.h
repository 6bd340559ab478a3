#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <chrono>
#include <functional>
#include <sys/types.h>

// A program run to its end without a shell, from an argument vector of raw
// bytes, with /dev/null as standard input. One of its output streams, or both
// together, is read through a pipe; the other goes to this process's
// standard output (the captured stream is standard error) or to /dev/null (it
// is standard output). It may get a pipe of its own for a report meant for
// this process (Run::progressDescriptor), such as FFmpeg's -progress.
//
// The program runs in a process group of its own, and every signal sent to
// it goes to that group, so that programs it started end with it. A request
// to end is followed by SIGCONT, so that a stopped program acts on it.
//
// While it runs, stop signals are taken at every moment (see
// BlockedStopSignals): the program is asked to end and killed when it has not
// ended after the grace time. It cannot outlive this process: it is killed
// when this process ends.
class ChildProcess {
public:
    enum class Capture { StandardOutput, StandardError, Both };

    struct Run {
        Capture capture = Capture::StandardError;
        // Gets the captured output as it arrives; returning false means it has
        // had enough, and the program is killed.
        std::function<bool(QByteArrayView chunk)> onOutput;
        // Also write the captured output to this descriptor, unchanged and
        // at once; -1 for none.
        int copyTo = -1;
        // Called once, when the first stop signal arrives.
        std::function<void(int signal)> onStop;
        int stopGraceMs = 1000;
        // The program is killed when it runs longer; -1 for no limit.
        int timeLimitMs = -1;
        // Descriptors of this process (3 or above) that the program keeps
        // under the same numbers, e.g. a folder it reaches as
        // /proc/self/fd/N/... or a file it reads as /proc/self/fd/N; a -1
        // among them stands for none. Every other one but the standard
        // three is closed.
        QList<int> passedDescriptors;
        // The program is asked to end, and killed after the grace time,
        // when `progressed` has said no for this long; -1 for no limit.
        int stallLimitMs = -1;
        // Asked at least every quarter of a second whether the program has
        // made progress since it was last asked.
        std::function<bool()> progressed;
        // A descriptor number (3 or above, none of passedDescriptors) under which
        // the program finds the writing end of a pipe, e.g. for FFmpeg's
        // "-progress pipe:N"; -1 for none. onProgress gets what it writes
        // there, and what it wrote to its captured output before reaches
        // onOutput first.
        int progressDescriptor = -1;
        std::function<void(QByteArrayView chunk)> onProgress;
        // Text of this process's own for copyTo, asked for whenever the copy
        // stands at a line end (after a "\n" or "\r", or before the program
        // wrote anything) and nothing waits to be copied; whole lines,
        // copied there, so that they never split a line of the program's.
        std::function<QByteArray()> betweenLines;
    };

    struct Ending {
        bool started = false;
        int status = -1;    // exit status, or 128 plus the signal that ended it
        int stopSignal = 0; // the stop signal that arrived meanwhile, or 0
        bool timedOut = false;
        bool stalled = false;
        bool cutShort = false; // onOutput returned false
    };

    // An onOutput that appends the output to `text` up to `limit` bytes,
    // and has had enough once it holds that much.
    static std::function<bool(QByteArrayView chunk)> collectInto(QByteArray &text, qsizetype limit);

    // Starts the program and waits for its end.
    static Ending run(const QByteArray &program, const QList<QByteArray> &arguments,
                      const Run &how);

    // Starts the program; wait() waits for its end. A program not waited
    // for is killed, with all it started, when this object goes.
    ChildProcess(const QByteArray &program, const QList<QByteArray> &arguments, Run how);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    Ending wait();

private:
    void start(const QByteArray &program, const QList<QByteArray> &arguments);

    Run m_how;
    pid_t m_pid = -1;
    int m_read = -1;
    int m_progressRead = -1;
    bool m_waited = false;
    std::chrono::steady_clock::time_point m_startedAt;
};
