/*
 * Gathers a run's notices and shows them joined on one line behind a warning sign, with the full
 * text holding one notice to a line.
 */
#include "RunNotices.h"

using namespace Qt::StringLiterals;

RunNotices::RunNotices(QWidget *parent) : ElidedLine(parent) {
    setObjectName(u"RunNotices"_s);
    setAccessibleName(u"Conversion notices"_s);
}

void RunNotices::add(const QString &notice) {
    m_notices.append(notice);
    const QString all = m_notices.join(u'\n');
    setLine(u"\u26a0 "_s + m_notices.join(u"  "_s), all);
    setAccessibleDescription(all);
    show();
}

void RunNotices::clear() {
    m_notices.clear();
    clearLine();
    setAccessibleDescription(QString());
}
