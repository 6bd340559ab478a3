#pragma once

#include <QByteArray>

// Ties this process's life to the program that started it.
class ParentWatch {
public:
    // The caller may name itself in this environment variable; a process
    // that was reparented then sees a different parent.
    static constexpr const char *parentPidVariable = "TRELLIN_PARENT_PID";

    // Asks the kernel for SIGTERM when the parent ends, then checks that it
    // has not already ended. Returns false when it has. Removes the variable
    // from the environment.
    static bool arm();

    // Whether the parent is gone, judged from getppid() and the variable.
    static bool parentIsGone(const QByteArray &namedParent, long parentPid);
};
