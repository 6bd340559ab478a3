#include "OptionsStore.h"

namespace {
QString groupKey(const QString &key) {
    return QStringLiteral("Options/") + key;
}
} // namespace

OptionsStore::OptionsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vexmira"),
                 QStringLiteral("Vexmira")) {}

QString OptionsStore::read(const QString &key, const QString &defaultText) const {
    const QVariant value = m_settings.value(groupKey(key));
    if (!value.isValid())
        return defaultText;
    // A list stored by another program reads back as its joined text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void OptionsStore::write(const QString &key, const QString &text) {
    m_settings.setValue(groupKey(key), text);
}

bool OptionsStore::sync() {
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

QString OptionsStore::fileName() const {
    return m_settings.fileName();
}

std::optional<bool> OptionsStore::checkStateFromText(const QString &text) {
    bool ok = false;
    const short state = text.trimmed().toShort(&ok);
    if (!ok || (state != 0 && state != 1))
        return std::nullopt;
    return state == 1;
}

QString OptionsStore::checkStateText(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<bool> OptionsStore::truthFromText(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

QString OptionsStore::truthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
