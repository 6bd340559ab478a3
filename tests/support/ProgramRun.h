#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// How to start a program for a test, e.g. ProgramOptions().timeout(5000).merged().
struct ProgramOptions {
    int timeoutMs = 60000;
    bool mergeChannels = false; // standard error into standard output
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingDirectory; // empty: the test's own

    ProgramOptions &timeout(int ms) {
        timeoutMs = ms;
        return *this;
    }
    ProgramOptions &merged() {
        mergeChannels = true;
        return *this;
    }
    ProgramOptions &in(const QString &folder) {
        workingDirectory = folder;
        return *this;
    }
    ProgramOptions &with(const QProcessEnvironment &variables) {
        environment = variables;
        return *this;
    }
};

// What a program did: its exit status, or that it crashed or ran out of time
// (then exitCode is -1), and everything it printed.
struct ProgramRun {
    int exitCode = -1;
    bool timedOut = false;
    bool crashed = false;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return exitCode == 0; }
};

// Runs a program with its standard input on /dev/null and waits for it.
// When the time limit passes, the program is killed, so that a hanging
// program fails its test instead of outliving it.
ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const ProgramOptions &options = {});
