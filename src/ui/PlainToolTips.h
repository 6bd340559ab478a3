#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Shows the tooltips of one window's widgets as the plain text they are.
// Qt takes a tooltip that looks like markup for rich text, and a file name
// may well look like it ("<b>draft</b>.mp4"); the status line, the estimate
// and the input box name files in theirs. The widgets keep their tooltips
// as plain text; only the showing changes.
class PlainToolTips : public QObject {
    Q_OBJECT

public:
    // Watches the application's events for the widgets of `window`, for as
    // long as the window lives.
    explicit PlainToolTips(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
};
