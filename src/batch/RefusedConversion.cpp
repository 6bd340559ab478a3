/*
 * Emits failed() from within start(), before start() returns.
 */
#include "RefusedConversion.h"

RefusedConversion::RefusedConversion(const QString &reason, QObject *parent)
    : FileConversion(parent), m_reason(reason) {}

void RefusedConversion::start() {
    Q_EMIT failed(m_reason);
}
