/*
 * Carries a signal from its handler into the Qt event loop through a socket pair: handle writes
 * the signal number as one byte to s_fds[0], the notifier wakes on s_fds[1], and readSignal emits
 * the number. The descriptors are static because a signal handler is given no object, so one
 * watcher at a time can own them.
 */
#include "InterruptWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int InterruptWatcher::s_fds[2] = {-1, -1};

namespace {

constexpr int watchedSignals[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent) {
    // Without the pair no handler is installed, and the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatcher::readSignal);

    struct sigaction action {};
    action.sa_handler = &InterruptWatcher::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : watchedSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

InterruptWatcher::~InterruptWatcher() {
    // The handlers go before the descriptors close, or a late signal would write to a closed one.
    for (int signalNumber : watchedSignals)
        ::signal(signalNumber, SIG_DFL);
    if (s_fds[0] >= 0) {
        ::close(s_fds[0]);
        ::close(s_fds[1]);
        s_fds[0] = s_fds[1] = -1;
    }
}

void InterruptWatcher::handle(int signalNumber) {
    // Only async-signal-safe work here: hand the number to the event loop.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_fds[0], &byte, 1);
}

void InterruptWatcher::readSignal() {
    unsigned char byte = 0;
    if (::read(s_fds[1], &byte, 1) == 1)
        Q_EMIT interrupted(byte);
}
