#pragma once

#include <QList>
#include <QString>

#include <cstdio>
#include <functional>

// Shows the progress of the conversions on standard error. On a terminal it
// keeps a status of one line for each running file (and one for the whole
// batch) that is redrawn in place; otherwise it writes plain lines that read
// well in a log, each naming its file.
class ProgressDisplay {
public:
    ProgressDisplay(std::FILE *stream, bool terminal, int width, int height);

    // Standard error, and whether it is a terminal that can redraw its lines.
    static ProgressDisplay forStandardError();

    // How many files the batch holds; with more than one, each line shows
    // the file's place ("[2/5] ").
    void setFileCount(int count);
    // The file at `index` (counted from 0) began converting.
    void begin(int index, const QString &name);
    void tick(int index);
    // `secondsLeft` is -1 while unknown.
    void progress(int index, int percent, int secondsLeft);
    // The progress of the whole batch.
    void overall(int percent, int secondsLeft);
    // One more file was skipped; the count is shown with the whole batch's
    // progress.
    void addSkipped() { ++m_skipped; }
    // The file is done; `converted` tells whether it succeeded.
    void end(int index, bool converted);
    // A line of its own, e.g. an error, that must not mix with the status.
    void message(const QString &line);
    // Runs `write`, e.g. a line on standard output, which may share the
    // terminal, while the status is off it.
    void withoutStatus(const std::function<void()> &write);

private:
    struct RunningFile {
        int index = 0;
        QString name;
        int percent = -1;
        int secondsLeft = -1;
        int lastTenth = 0;
    };

    RunningFile *find(int index);
    QString prefix(int index) const;
    QString statusLine(const RunningFile &file) const;
    QStringList statusLines() const;
    QString fitted(const QString &line) const;
    void redraw();
    void writeLine(const QString &line);
    QByteArray clearing() const;
    void clearStatus();

    std::FILE *m_stream;
    bool m_terminal;
    int m_width;
    int m_height;
    int m_count = 0;
    QList<RunningFile> m_running; // in the order they began
    int m_overallPercent = -1;
    int m_overallSecondsLeft = -1;
    int m_skipped = 0;
    int m_spin = 0;
    int m_shownLines = 0;
};
