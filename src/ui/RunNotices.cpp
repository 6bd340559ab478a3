/*
 * Keeps the notices in full and derives the label text, tooltip and accessible description from
 * them, again after each addition and each resize.
 */
#include "RunNotices.h"

#include "WindowFonts.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

RunNotices::RunNotices(QWidget *parent) : QLabel(parent) {
    setObjectName(u"RunNotices"_s);
    setFont(sansSerifFont(8.25));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAccessibleName(u"Conversion notices"_s);
    hide();
}

void RunNotices::add(const QString &notice) {
    m_notices.append(notice);
    showNotices();
    show();
}

void RunNotices::clear() {
    hide();
    m_notices.clear();
    // Qualified, because a plain clear() would call this method again without end.
    QLabel::clear();
    setToolTip(QString());
    setAccessibleDescription(QString());
}

void RunNotices::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    if (!m_notices.isEmpty())
        showNotices();
}

void RunNotices::showNotices() {
    const QString all = m_notices.join(u'\n');
    // Notices "a" and "b" give one line with two spaces between them here, but two lines in the
    // tooltip.
    const QString line = u"\u26a0 "_s + m_notices.join(u"  "_s);
    setText(QFontMetrics(font()).elidedText(line, Qt::ElideRight, contentsRect().width()));
    setToolTip(all);
    setAccessibleDescription(all);
}
