/*
 * Keeps each left-out item as finished text, skipping unnamed ones, and joins them on request.
 */
#include "LeftOutNotice.h"

using namespace Qt::StringLiterals;

void LeftOutNotice::add(const QString &what, const QString &why) {
    if (!what.isEmpty())
        m_items << what + u" ("_s + why + u')';
}

QString LeftOutNotice::text() const {
    return m_items.isEmpty() ? QString() : u"Left out: "_s + m_items.join(u", "_s);
}
