#pragma once

#include <QObject>

class Form1;

// Watches the window for its first paint and then prints on standard output
// "window-shown" and what the window shows of its input:
//   window-shown
//   status: <the status line>
//   input: <the input box>
// and ends the program when asked to. Lets tests and benchmarks time
// start-up, know when the window is up and see what it loaded.
class FirstShowProbe : public QObject {
    Q_OBJECT

public:
    FirstShowProbe(bool quitWhenShown, Form1 *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report() const;

    Form1 *m_window = nullptr;
    bool m_quitWhenShown = false;
    bool m_seen = false;
};
