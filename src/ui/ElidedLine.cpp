/*
 * Keeps the uncut line in m_line and cuts the shown text from it anew on each resize, so a label
 * that grows gets back the words it had lost.
 */
#include "ElidedLine.h"

#include "WindowFonts.h"

#include <QFontMetrics>

ElidedLine::ElidedLine(QWidget *parent) : QLabel(parent) {
    setFont(sansSerifFont(8.25));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // File names and the converter's words are text, whatever they hold.
    setTextFormat(Qt::PlainText);
    hide();
}

// Does not show the label; that is left to the caller.
void ElidedLine::setLine(const QString &line, const QString &whole) {
    m_line = line;
    fitLine();
    setToolTip(whole);
}

void ElidedLine::clearLine() {
    hide();
    m_line.clear();
    QLabel::clear();
    setToolTip(QString());
}

void ElidedLine::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    if (!m_line.isEmpty())
        fitLine();
}

void ElidedLine::fitLine() {
    setText(QFontMetrics(font()).elidedText(m_line, Qt::ElideRight, contentsRect().width()));
}
