#include "StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace {

// A label would be announced as plain text that nobody watches; as a status
// bar a screen reader can read it on request and knows what its changes are.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel *line) : QAccessibleWidget(line, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const StatusLine *>(widget())->spokenText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *statusLineInterface(const QString &className, QObject *object) {
    if (className == QLatin1String("StatusLine"))
        return new StatusLineAccessible(static_cast<StatusLine *>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(const QString &text, QWidget *parent) : QLabel(text, parent) {
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(statusLineInterface);
        return true;
    }();
    Q_UNUSED(interfaceInstalled);
    // File names and the converter's words are text, whatever they hold.
    setTextFormat(Qt::PlainText);
    // Tab reaches the line, so that the keyboard can open a long message.
    setFocusPolicy(Qt::TabFocus);
    m_clickWait.setSingleShot(true);
    connect(&m_clickWait, &QTimer::timeout, this, &StatusLine::wholeTextRequested);
}

QString StatusLine::spokenText() const {
    QStringList spoken = QStringList{text()} + m_notes;
    if (!m_aside.isEmpty())
        spoken << m_aside;
    return spoken.join(u'\n');
}

void StatusLine::announce(const QString &aside) {
    m_aside = aside;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A label announces a new text by itself; the same text again it passes
// over in silence, but a second refusal of the same kind is news to the
// user as well.
void StatusLine::setText(const QString &text) {
    m_result.clear();
    m_aside.clear();
    if (text != QLabel::text()) {
        QLabel::setText(text);
        updateWholeText();
        return;
    }
    updateWholeText();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void StatusLine::setNotes(const QStringList &notes) {
    m_notes = notes;
    updateWholeText();
}

void StatusLine::setResult(const QString &details) {
    m_result = details;
    updateWholeText();
}

QString StatusLine::wholeText() const {
    QStringList lines{text()};
    if (!m_result.isEmpty())
        lines.append(m_result);
    if (!m_notes.isEmpty())
        lines << QString() << m_notes;
    return lines.join(u'\n');
}

bool StatusLine::isCutOff() const {
    return shownText() != text();
}

QString StatusLine::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool StatusLine::hasMoreThanShown() const {
    return isCutOff() || !m_result.isEmpty() || !m_notes.isEmpty();
}

// The tooltip and the description say what the line cannot show; a line
// that shows all it has needs neither.
void StatusLine::updateWholeText() {
    const QString whole = hasMoreThanShown() ? wholeText() : QString();
    setToolTip(whole);
    setAccessibleDescription(whole);
}

void StatusLine::paintEvent(QPaintEvent *event) {
    if (!isCutOff()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

void StatusLine::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    updateWholeText();
}

void StatusLine::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // The release that ends a double click is no click of its own.
    if (std::exchange(m_doubleClicked, false))
        return;
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
        !hasMoreThanShown())
        return;
    if (hasResult())
        m_clickWait.start(QApplication::doubleClickInterval());
    else
        Q_EMIT wholeTextRequested();
}

void StatusLine::mouseDoubleClickEvent(QMouseEvent *event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !hasResult())
        return;
    m_clickWait.stop();
    m_doubleClicked = true;
    Q_EMIT openFolderRequested();
}

void StatusLine::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT wholeTextRequested();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
