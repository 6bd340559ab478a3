#include "FirstShowProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

FirstShowProbe::FirstShowProbe(QObject *parent)
    : QObject(parent)
{
}

bool FirstShowProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_seen && event->type() == QEvent::Paint) {
        m_seen = true;
        // Let the paint finish before announcing it.
        QTimer::singleShot(0, this, [] {
            std::fputs("window-shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}
