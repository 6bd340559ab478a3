#include "ProgressDisplay.h"

#include "ProgressEstimator.h"

#include <QByteArray>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

int terminalWidth(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool canRedraw(int fd) {
    const QByteArray term = qgetenv("TERM");
    return isatty(fd) && term != "dumb";
}

} // namespace

ProgressDisplay::ProgressDisplay(std::FILE *stream, bool terminal, int width)
    : m_stream(stream), m_terminal(terminal), m_width(width) {}

ProgressDisplay ProgressDisplay::forStandardError() {
    const int fd = fileno(stderr);
    return ProgressDisplay(stderr, canRedraw(fd), terminalWidth(fd));
}

QString ProgressDisplay::prefix() const {
    return m_count > 1 ? u"[%1/%2] "_s.arg(m_index).arg(m_count) : QString();
}

void ProgressDisplay::begin(const QString &name, int index, int count) {
    m_name = name;
    m_index = index;
    m_count = count;
    m_percent = -1;
    m_secondsLeft = -1;
    m_lastTenth = 0;
    if (m_terminal)
        redraw();
    else
        writeLine(prefix() + u"Converting "_s + name);
}

void ProgressDisplay::tick() {
    ++m_spin;
    if (m_terminal)
        redraw();
}

void ProgressDisplay::progress(int percent, int secondsLeft) {
    m_percent = qBound(0, percent, 100);
    m_secondsLeft = secondsLeft;
    if (m_terminal) {
        redraw();
        return;
    }
    // One line for every tenth reached, so a log shows steady progress.
    while (m_lastTenth < m_percent / 10) {
        ++m_lastTenth;
        writeLine(prefix() + m_name + u": %1%"_s.arg(m_lastTenth * 10));
    }
}

void ProgressDisplay::end(bool converted) {
    if (converted && !m_terminal && m_percent >= 0)
        progress(100, 0);
    clearStatus();
    m_name.clear();
}

void ProgressDisplay::message(const QString &line) {
    clearStatus();
    writeLine(line);
    if (m_terminal && !m_name.isEmpty())
        redraw();
}

void ProgressDisplay::redraw() {
    static constexpr char16_t spinner[] = u"|/-\\";
    QString text = prefix() + u"Converting "_s + m_name;
    if (m_percent >= 0) {
        text += u"  %1%"_s.arg(m_percent);
        if (m_secondsLeft >= 0)
            text += u", "_s + ProgressEstimator::timeLeftText(m_secondsLeft);
    } else {
        text += u"  "_s + QChar(spinner[m_spin % 4]);
    }
    // Longer than the terminal, the line would wrap and could not be redrawn.
    if (text.size() >= m_width)
        text = text.left(qMax(0, m_width - 4)) + u"..."_s;
    std::fputs("\r\033[K", m_stream);
    std::fputs(text.toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
    m_statusShown = true;
}

void ProgressDisplay::clearStatus() {
    if (!m_statusShown)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_statusShown = false;
}

void ProgressDisplay::writeLine(const QString &line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
}
