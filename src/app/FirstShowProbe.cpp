#include "FirstShowProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

FirstShowProbe::FirstShowProbe(bool quitWhenShown, QObject *parent)
    : QObject(parent)
    , m_quitWhenShown(quitWhenShown)
{
}

bool FirstShowProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_seen && event->type() == QEvent::Paint) {
        m_seen = true;
        // Let the paint finish before announcing it.
        QTimer::singleShot(0, this, [this] {
            std::fputs("window-shown\n", stdout);
            std::fflush(stdout);
            if (m_quitWhenShown)
                QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}
