#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A run's progress beside the status line: a bar with the percentage and
// the time left.
class ProgressPanel : public QWidget {
    Q_OBJECT

public:
    explicit ProgressPanel(QWidget *parent = nullptr);

    // Shows the panel. `secondsLeft` is -1 while the time left is unknown.
    void setProgress(int percent, int secondsLeft);
    // Hides the panel and forgets the last figures.
    void clear();

    int percent() const;
    QString timeLeftText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QProgressBar *m_bar = nullptr;
    QLabel *m_timeLeft = nullptr;
};
