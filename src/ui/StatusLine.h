#pragma once

#include <QLabel>
#include <QStringList>
#include <QTimer>

// The window's status line. Assistive technology sees it as the window's
// status bar, named by the text it shows, and is told of every new text:
// the loaded file, the progress of a run, "Done" and the errors.
//
// Notes, such as the converter's notices of a run, follow the text in the
// name only, so that a screen reader says them with the next text while
// the line shows its own words.
//
// A text longer than the line ends in "…" on the screen, but nothing is
// lost: the whole text, with the details of a result (the output file and
// its size) and the notes, is the line's tooltip and accessible description,
// and a click, or Enter or Space while the line has the keyboard focus, asks
// for it in a box (wholeTextRequested). While a result can be shown, a
// double click asks for its folder (openFolderRequested).
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(const QString &text, QWidget *parent = nullptr);

    // Shows `text` and tells assistive technology, also when the text is
    // the one shown already. It takes the place of QLabel::setText for
    // everyone who writes through a StatusLine. The result is forgotten.
    void setText(const QString &text);

    // Announced with the next setText.
    void setNotes(const QStringList &notes);
    // Tells assistive technology `aside` now, after the text, such as what
    // the current choice would give; the next setText forgets it. The line
    // shows its own words only.
    void announce(const QString &aside);
    // What assistive technology hears: the text, then each note, then what
    // it was last told aside.
    QString spokenText() const;

    // What the run made, e.g. "Saved as /home/ann/Converted/holiday.mp4
    // (1.2 MB)", shown after the text until the next setText; a double
    // click then asks for the output folder.
    void setResult(const QString &details);
    bool hasResult() const { return !m_result.isEmpty(); }
    // The text, the result's details and the notes, one a line.
    QString wholeText() const;
    // Whether the text does not fit into the line.
    bool isCutOff() const;

Q_SIGNALS:
    void wholeTextRequested();
    void openFolderRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString shownText() const;
    bool hasMoreThanShown() const;
    void updateWholeText();

    QStringList m_notes;
    QString m_aside;
    QString m_result;
    // A click waits this long for a second one while a double click would
    // open the folder.
    QTimer m_clickWait;
    bool m_doubleClicked = false;
};
