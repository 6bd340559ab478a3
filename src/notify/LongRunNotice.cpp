/*
 * Times a run between runStarted() and runEnded(), and passes the text to the sender only if the
 * run was long and the window inactive.
 */
#include "LongRunNotice.h"

#include <utility>

namespace {
std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}
} // namespace

LongRunNotice::LongRunNotice(Sender send, Clock clock)
    : m_send(std::move(send)), m_clock(clock ? std::move(clock) : Clock(steadyNow)) {}

void LongRunNotice::runStarted() {
    m_startedAt = m_clock();
    m_running = true;
}

bool LongRunNotice::runEnded(const QString &body, bool windowActive) {
    if (!m_running)
        return false;
    // Cleared before the checks, so each start allows at most one notice.
    m_running = false;
    // A run of exactly the threshold is not long.
    const bool longRun = m_clock() - m_startedAt > m_threshold;
    if (!longRun || windowActive || !m_send)
        return false;
    m_send(body);
    return true;
}
