/*
 * Keeps a list of running files and shows it in one of two ways. On a terminal every change ends
 * in redraw(), which wipes the lines counted in m_shownLines and writes the new status, leaving
 * the cursor at the end of its last line. Elsewhere nothing is redrawn: begin() and progress()
 * write plain lines instead. A file must be announced with begin() before progress() or end() has
 * any effect on it, and other output to the same terminal has to go through message() or
 * withoutStatus().
 */
#include "ProgressDisplay.h"

#include "CountText.h"
#include "ProgressEstimator.h"
#include "TerminalText.h"

#include <QByteArray>

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// Falls back to 24 rows and 80 columns when the size cannot be asked or is reported as zero, so
// width and height are at least 1. The struct lists rows before columns.
winsize terminalSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        size = winsize{24, 80, 0, 0};
    return size;
}

bool canRedraw(int fd) {
    const QByteArray term = qgetenv("TERM");
    return isatty(fd) && term != "dumb";
}

QString percentText(int percent, int secondsLeft) {
    QString text = u"%1%"_s.arg(percent);
    if (secondsLeft >= 0)
        text += u", "_s + ProgressEstimator::timeLeftText(secondsLeft);
    return text;
}

} // namespace

ProgressDisplay::ProgressDisplay(std::FILE *stream, bool terminal, int width, int height)
    : m_stream(stream), m_terminal(terminal), m_width(width), m_height(height) {}

ProgressDisplay ProgressDisplay::forStandardError() {
    const int fd = fileno(stderr);
    const winsize size = terminalSize(fd);
    return ProgressDisplay(stderr, canRedraw(fd), size.ws_col, size.ws_row);
}

void ProgressDisplay::setFileCount(int count) {
    m_count = count;
}

// The pointer goes into m_running, so it must not be used after a file is added or removed.
ProgressDisplay::RunningFile *ProgressDisplay::find(int index) {
    for (RunningFile &file : m_running) {
        if (file.index == index)
            return &file;
    }
    return nullptr;
}

QString ProgressDisplay::prefix(int index) const {
    return m_count > 1 ? u"[%1/%2] "_s.arg(index + 1).arg(m_count) : QString();
}

void ProgressDisplay::begin(int index, const QString &name) {
    RunningFile file;
    file.index = index;
    file.name = name;
    m_running.append(file);
    if (m_terminal)
        redraw();
    else
        writeLine(prefix(index) + u"Converting "_s + name);
}

// The index is not used: one counter turns the spinner of every file that has no percentage yet.
void ProgressDisplay::tick(int) {
    ++m_spin;
    if (m_terminal)
        redraw();
}

void ProgressDisplay::progress(int index, int percent, int secondsLeft) {
    RunningFile *file = find(index);
    if (!file)
        return;
    file->percent = qBound(0, percent, 100);
    file->secondsLeft = secondsLeft;
    if (m_terminal) {
        redraw();
        return;
    }
    // One line for every tenth reached, so a log shows steady progress.
    while (file->lastTenth < file->percent / 10) {
        ++file->lastTenth;
        writeLine(prefix(index) + file->name + u": %1%"_s.arg(file->lastTenth * 10));
    }
}

void ProgressDisplay::overall(int percent, int secondsLeft) {
    m_overallPercent = percent;
    m_overallSecondsLeft = secondsLeft;
    if (m_terminal && !m_running.isEmpty())
        redraw();
}

void ProgressDisplay::end(int index, bool converted) {
    const RunningFile *file = find(index);
    if (!file)
        return;
    // Writes the tenths still missing up to 100%, which has to happen while the file is in the
    // list, as progress() looks it up there. A file that never reported a percentage gets no such
    // lines.
    if (converted && !m_terminal && file->percent >= 0)
        progress(index, 100, 0);
    m_running.removeIf([index](const RunningFile &running) { return running.index == index; });
    if (m_terminal)
        redraw();
}

void ProgressDisplay::message(const QString &line) {
    withoutStatus([this, &line] { writeLine(line); });
}

// What `write` prints should end with a newline: the status is drawn from where the cursor is
// left, and the next redraw would wipe an unfinished line with it. Off a terminal no lines are
// ever shown, so nothing is cleared.
void ProgressDisplay::withoutStatus(const std::function<void()> &write) {
    clearStatus();
    write();
    if (m_terminal)
        redraw();
}

QString ProgressDisplay::statusLine(const RunningFile &file) const {
    static constexpr char16_t spinner[] = u"|/-\\";
    const QString state = file.percent >= 0 ? percentText(file.percent, file.secondsLeft)
                                            : QString(QChar(spinner[m_spin % 4]));
    return prefix(file.index) + u"Converting "_s + file.name + u"  "_s + state;
}

// A line for each running file, as many as the terminal can show, and the
// whole batch's progress below them.
QStringList ProgressDisplay::statusLines() const {
    QStringList lines;
    const bool showOverall = m_count > 1 && m_overallPercent >= 0;
    // One row stays free, and one more goes to the overall line. With 24 rows and that line there
    // is room for 22: of 30 running files 21 are listed, then "... and 9 more converting"; exactly
    // 22 files are all listed.
    const qsizetype room = std::max(1, m_height - 1 - (showOverall ? 1 : 0));
    for (const RunningFile &file : m_running) {
        if (lines.size() + 1 == room && m_running.size() > room) {
            lines.append(u"... and %1 more converting"_s.arg(m_running.size() - lines.size()));
            break;
        }
        lines.append(statusLine(file));
    }
    if (showOverall) {
        QString overall = u"All files: "_s + percentText(m_overallPercent, m_overallSecondsLeft);
        if (m_skipped > 0)
            overall += u" ("_s + countText(m_skipped) + u" skipped)"_s;
        lines.append(overall);
    }
    return lines;
}

// Longer than the terminal, a line would wrap and could not be redrawn.
QString ProgressDisplay::fitted(const QString &line) const {
    if (line.size() < m_width)
        return line;
    // In 80 columns a line of 80 characters or more becomes 76 plus the dots, 79 in all, so the
    // last column stays free.
    return line.left(qMax(0, m_width - 4)) + u"..."_s;
}

// The old status goes and the new one comes in one write, so that it does
// not flicker.
void ProgressDisplay::redraw() {
    QByteArray text = clearing();
    QStringList lines;
    // With no file running the new status is empty, so the end of the last file just removes the
    // old one.
    if (!m_running.isEmpty()) {
        // Escaping comes before cutting, since an escape is longer than the character it replaces.
        for (const QString &line : statusLines())
            lines.append(fitted(TerminalText::line(line)));
    }
    text += lines.join(u'\n').toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), m_stream);
    std::fflush(m_stream);
    m_shownLines = int(lines.size());
}

QByteArray ProgressDisplay::clearing() const {
    if (m_shownLines == 0)
        return {};
    // The cursor stands on the last status line: that one is cleared first, then each line above
    // it. For three lines this goes up twice and ends at the start of the topmost, where the next
    // output begins.
    QByteArray sequence = "\r\033[K";
    for (int i = 1; i < m_shownLines; ++i)
        sequence += "\033[A\033[K";
    return sequence;
}

void ProgressDisplay::clearStatus() {
    const QByteArray sequence = clearing();
    std::fwrite(sequence.constData(), 1, size_t(sequence.size()), m_stream);
    std::fflush(m_stream);
    m_shownLines = 0;
}

// Does not clear the status itself, so on a terminal it is reached through message(); the direct
// calls are for plain output.
void ProgressDisplay::writeLine(const QString &line) {
    std::fputs(TerminalText::lines(line + u'\n').toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
}
