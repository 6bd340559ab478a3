#pragma once

#include <QLabel>

// The window's status line. Assistive technology sees it as the window's
// status bar, named by the text it shows, and is told of every new text:
// the loaded file, the progress of a run, "Done" and the errors.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    // Shows `text` and tells assistive technology, also when the text is
    // the one shown already. It takes the place of QLabel::setText for
    // everyone who writes through a StatusLine.
    void setText(const QString &text);
};
