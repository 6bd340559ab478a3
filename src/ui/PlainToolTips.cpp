/*
 * An application-wide event filter takes over the tooltip events of one window's widgets, shows
 * their text escaped, and reports the event as handled so that Qt does not show its own.
 */
#include "PlainToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

PlainToolTips::PlainToolTips(QWidget *window) : QObject(window), m_window(window) {
    qApp->installEventFilter(this);
}

bool PlainToolTips::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Widgets in other top-level windows keep Qt's usual tooltips.
    if (widget->window() != m_window || widget->toolTip().isEmpty())
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(),
                       Qt::convertFromPlainText(widget->toolTip(), Qt::WhiteSpacePre), widget, {},
                       widget->toolTipDuration());
    return true;
}
