#pragma once

#include <QLabel>
#include <QStringList>

// The window's status line. Assistive technology sees it as the window's
// status bar, named by the text it shows, and is told of every new text:
// the loaded file, the progress of a run, "Done" and the errors.
//
// Notes, such as the converter's notices of a run, follow the text in the
// name only, so that a screen reader says them with the next text while
// the line shows its own words.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    // Shows `text` and tells assistive technology, also when the text is
    // the one shown already. It takes the place of QLabel::setText for
    // everyone who writes through a StatusLine.
    void setText(const QString &text);

    // Announced with the next setText.
    void setNotes(const QStringList &notes) { m_notes = notes; }
    // What assistive technology hears: the text, then each note.
    QString spokenText() const;

private:
    QStringList m_notes;
};
