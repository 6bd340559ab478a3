#pragma once

#include <QObject>

// Watches a window for its first paint and prints "window-shown" on standard
// output, then ends the program when asked to. Lets tests and benchmarks
// time start-up and know when the window is up.
class FirstShowProbe : public QObject
{
    Q_OBJECT

public:
    explicit FirstShowProbe(bool quitWhenShown, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_quitWhenShown = false;
    bool m_seen = false;
};
