#pragma once

#include <QByteArray>

// Ties this process's life to the program that started it.
class ParentWatch {
public:
    // Asks the kernel for SIGTERM when the parent ends, then checks that it
    // has not already ended. Returns false when it has. The caller may name
    // itself in the environment (ConverterContract::parentPidVariable); a
    // process that was reparented then sees a different parent. Removes the
    // variable from the environment.
    static bool arm();

    // Whether the parent is gone, judged from getppid() and the variable.
    static bool parentIsGone(const QByteArray &namedParent, long parentPid);
};
