/*
 * Builds the signal set once and blocks it, so that a stop signal stays pending and pendingStop()
 * can report it without consuming it.
 */
#include "TerminationSignals.h"

#include <initializer_list>

namespace {

sigset_t makeSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGCHLD);
    return set;
}

} // namespace

const sigset_t &TerminationSignals::watched() {
    static const sigset_t set = makeSet();
    return set;
}

void TerminationSignals::block() {
    sigprocmask(SIG_BLOCK, &watched(), nullptr);
}

bool TerminationSignals::isStop(int signal) {
    return signal == SIGTERM || signal == SIGINT || signal == SIGHUP;
}

int TerminationSignals::pendingStop() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // SIGTERM is reported first when several are waiting; SIGCHLD is left out because it stops
    // nothing.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigismember(&pending, signal))
            return signal;
    }
    return 0;
}
