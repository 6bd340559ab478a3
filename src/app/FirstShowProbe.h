#pragma once

#include <QObject>

// Watches a window for its first paint, prints "window-shown" on standard
// output and ends the program. Used to time start-up from outside.
class FirstShowProbe : public QObject
{
    Q_OBJECT

public:
    explicit FirstShowProbe(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};
