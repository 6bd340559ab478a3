/*
 * Turns the job's signals into strings in a single list, so that a test can compare a whole run at
 * once. The connected lambdas all go through record(), which counts end events and runs the hook.
 */
#include "EventRecorder.h"

#include "AVC.h"

using namespace Qt::StringLiterals;

EventRecorder::EventRecorder(AVC &job) {
    connect(&job, &AVC::Converting, this, [this] { record(u"Converting"_s, false); });
    connect(&job, &AVC::Complete, this, [this] { record(u"Complete"_s, true); });
    connect(&job, &AVC::ErrorEvent, this,
            [this](const QString &message) { record("ErrorEvent:"_L1 + message, true); });
    connect(&job, &AVC::Progress, this, [this](int percent, int secondsLeft) {
        // Kept apart because the recorded string drops the seconds.
        m_progress.append({percent, secondsLeft});
        record("Progress:"_L1 + QString::number(percent), false);
    });
    connect(&job, &AVC::Notice, this,
            [this](const QString &text) { record("Notice:"_L1 + text, false); });
}

QStringList EventRecorder::notices() const {
    QStringList notices;
    for (const QString &event : m_events) {
        if (event.startsWith("Notice:"_L1))
            notices.append(event);
    }
    return notices;
}

void EventRecorder::record(const QString &event, bool isEnd) {
    m_events.append(event);
    if (!isEnd)
        return;
    // Counted before the hook runs, so ends() is already 1 inside the first onEnd.
    ++m_ends;
    if (onEnd)
        onEnd();
}
