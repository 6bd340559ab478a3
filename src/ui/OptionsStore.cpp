/*
 * Keeps the options as texts under their keys and converts check box and option button states to
 * and from text. The constructor decides once whether the store's files may be opened; if not,
 * read() gives the defaults and sync() returns the reason. write() only queues a text, and sync()
 * hands the whole queue to writeSettingsFile().
 */
#include "OptionsStore.h"

#include "BoundedFileRead.h"
#include "SettingsFileWrite.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString organisation = u"Vexmira"_s;

// The user's files QSettings reads for the store: the application's own and
// the organisation's.
QStringList userStoreFiles() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The constructor takes the first entry as the file that sync() writes, so the order matters.
    return {folder + u'/' + organisation + u'/' + organisation + u".conf"_s,
            folder + u'/' + organisation + u".conf"_s};
}

// Why one of the store's files may not be opened, or an empty text.
QString unusableStore() {
    // A file that does not exist is no obstacle: a first run starts with an empty store.
    for (const QString &file : userStoreFiles()) {
        if (QFileInfo::exists(file))
            if (const QString reason = unreadableFileReason(file); !reason.isEmpty())
                return u"%1 %2"_s.arg(file, reason);
    }
    return {};
}

} // namespace

OptionsStore::OptionsStore()
    : m_fileName(userStoreFiles().constFirst()), m_unusable(unusableStore()) {
    // QSettings reads its files itself, so it is created only after they have passed the check.
    // Otherwise the pointer stays null, which read() tests for.
    if (m_unusable.isEmpty())
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 organisation, organisation);
}

// Texts still queued are lost here, as only sync() writes them.
OptionsStore::~OptionsStore() = default;

QString OptionsStore::read(StoredOption option, const QString &defaultText) const {
    if (!m_settings)
        return defaultText;
    const QVariant value = m_settings->value(storedOptionSettingsKey(option));
    // An empty stored text is still valid, so it is returned and not replaced by the default.
    if (!value.isValid())
        return defaultText;
    // A list stored by another program reads back as its joined text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void OptionsStore::write(StoredOption option, const QString &text) {
    // When an option is written twice, the later text wins, because the changes are applied in
    // order.
    m_written.append({storedOptionSettingsKey(option), text});
}

QString OptionsStore::sync() {
    if (!m_unusable.isEmpty())
        return m_unusable;
    if (const QString problem = writeSettingsFile(m_fileName, m_written); !problem.isEmpty())
        return u"%1: %2"_s.arg(m_fileName, problem);
    return {};
}

QString OptionsStore::fileName() const {
    return m_fileName;
}
std::optional<bool> OptionsStore::checkStateFromText(const QString &text) {
    bool ok = false;
    const short state = text.trimmed().toShort(&ok);
    // " 1 " gives true, while "2", "-1" and "True" give no state.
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
    // "-1" counts as true and "0" as false; "1.5" and an empty text are no whole numbers and give
    // no value.
    const qlonglong number = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

QString OptionsStore::truthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
