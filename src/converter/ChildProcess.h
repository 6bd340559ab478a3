#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

// A program started without a shell, from an argument vector, with no
// standard input.
class ChildProcess {
public:
    // Runs the program to its end and returns its standard output; its
    // standard error is discarded.
    static QByteArray captureOutput(const QString &program, const QStringList &arguments);

    // Starts the program with this process's standard output and standard
    // error, so its output reaches the reader unchanged and uncopied.
    bool start(const QString &program, const QStringList &arguments);

    // Waits for the program's end and returns its exit status (128 plus the
    // signal number when a signal ended it). A stop signal received meanwhile
    // is passed to onStop once; the program is then asked to end and, if it
    // has not ended after graceMs, killed.
    int waitFor(const std::function<void(int signal)> &onStop, int graceMs);

private:
    pid_t spawn(const QString &program, const QStringList &arguments, int outputFd);
    bool reap(int *status);

    pid_t m_pid = -1;
};
