/*
 * Blocks the stop signals and SIGCHLD so that they stay pending, offers a descriptor to poll for
 * them, and takes them off the queue on request. block() has to come first, since stopSignal() can
 * only collect signals that are blocked.
 */
#include "BlockedStopSignals.h"

#include <initializer_list>

#include <cerrno>
#include <ctime>
#include <sys/signalfd.h>

namespace {

int g_descriptor = -1;
int g_firstStop = 0;

sigset_t watchedSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&set, signal);
    return set;
}

} // namespace

void BlockedStopSignals::block() {
    const sigset_t set = watchedSet();
    // A forked child inherits this mask and exec keeps it, so execChild empties it before running
    // the program.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    if (g_descriptor < 0)
        g_descriptor = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

int BlockedStopSignals::descriptor() {
    return g_descriptor;
}

int BlockedStopSignals::stopSignal() {
    // Taken with sigtimedwait rather than read from the descriptor, so that
    // this works even where no signalfd could be opened.
    const sigset_t set = watchedSet();
    // A zero timeout makes sigtimedwait return at once when nothing is pending, which ends the
    // loop.
    const timespec now{0, 0};
    for (;;) {
        const int signal = sigtimedwait(&set, nullptr, &now);
        if (signal < 0 && errno == EINTR)
            continue;
        if (signal < 0)
            break;
        // SIGCHLD is taken and dropped here, so callers must find ended children with waitpid.
        if (!g_firstStop && isStop(signal))
            g_firstStop = signal;
    }
    return g_firstStop;
}

bool BlockedStopSignals::isStop(int signal) {
    return signal == SIGTERM || signal == SIGINT || signal == SIGHUP;
}
