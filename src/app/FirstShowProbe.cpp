/*
 * Filters the window's events until its first paint, then reports from a zero timer that fires
 * once control is back in the event loop.
 */
#include "FirstShowProbe.h"

#include "Form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

FirstShowProbe::FirstShowProbe(bool quitWhenShown, Form1 *window)
    : QObject(window), m_window(window), m_quitWhenShown(quitWhenShown) {
    window->installEventFilter(this);
}

bool FirstShowProbe::eventFilter(QObject *watched, QEvent *event) {
    if (!m_seen && event->type() == QEvent::Paint) {
        // Set before the timer is queued, so another paint arriving before it fires cannot queue a
        // second report.
        m_seen = true;
        // Let the paint finish before announcing it.
        QTimer::singleShot(0, this, [this] {
            report();
            if (m_quitWhenShown)
                QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

void FirstShowProbe::report() const {
    const auto *inputBox = m_window->findChild<QLineEdit *>(u"Text1"_s);
    const QString text = u"window-shown\nstatus: "_s + m_window->statusText() + u"\ninput: "_s +
                         (inputBox ? inputBox->text() : QString()) + u'\n';
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Standard output is buffered when it goes to a pipe, so a waiting reader needs this flush.
    std::fflush(stdout);
}
