#pragma once

#include <QString>

#include <cstdio>

// Shows the progress of the conversions on standard error. On a terminal it
// keeps one status line that is redrawn in place; otherwise it writes plain
// lines that read well in a log.
class ProgressDisplay {
public:
    ProgressDisplay(std::FILE *stream, bool terminal, int width);

    // Standard error, and whether it is a terminal that can redraw a line.
    static ProgressDisplay forStandardError();

    void begin(const QString &name, int index, int count);
    void tick();
    // `secondsLeft` is -1 while unknown.
    void progress(int percent, int secondsLeft);
    // The current file is done; `converted` tells whether it succeeded.
    void end(bool converted);
    // A line of its own, e.g. an error, that must not mix with the status.
    void message(const QString &line);

private:
    QString prefix() const;
    void redraw();
    void writeLine(const QString &line);
    void clearStatus();

    std::FILE *m_stream;
    bool m_terminal;
    int m_width;
    QString m_name;
    int m_index = 0;
    int m_count = 0;
    int m_percent = -1;
    int m_secondsLeft = -1;
    int m_lastTenth = 0;
    int m_spin = 0;
    bool m_statusShown = false;
};
