#pragma once

#include <QLabel>
#include <QString>

// A label of one line in the window's small font, hidden until there is
// something to show and again once it is cleared. A line longer than the
// label ends in "…", cut anew whenever the label's size changes; the whole
// text is its tooltip.
class ElidedLine : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLine(QWidget *parent = nullptr);

protected:
    // Puts `line`, cut to fit, into the label, with `whole` as the tooltip.
    void setLine(const QString &line, const QString &whole);
    // Hides the label and forgets its texts.
    void clearLine();

    void resizeEvent(QResizeEvent *event) override;

private:
    void fitLine();

    QString m_line;
};
