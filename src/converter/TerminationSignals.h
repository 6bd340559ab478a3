#pragma once

#include <csignal>

// The signals that stop a conversion (SIGTERM, SIGINT, SIGHUP), plus
// SIGCHLD. They are blocked from the start and taken synchronously with
// sigtimedwait, so their handling runs as ordinary code, never inside a
// signal handler.
class TerminationSignals {
public:
    // Blocks them for the whole process; call before anything else.
    static void block();
    static const sigset_t &watched();
    // A stop signal already waiting, or 0.
    static int pendingStop();
    static bool isStop(int signal);
};
