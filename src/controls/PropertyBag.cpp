/*
 * Keeps named values in a list that is searched from the front. Lookup, storing, removal and the
 * presence test share indexOf, so they agree on which names are equal.
 */
#include "PropertyBag.h"

PropertyBag::PropertyBag(std::initializer_list<Entry> entries) {
    // Storing one by one merges names that differ only in case: {"a", 1}, {"A", 2} leaves one
    // entry, spelled "a", with value 2.
    for (const Entry &entry : entries)
        WriteProperty(entry.first, entry.second);
}

qsizetype PropertyBag::indexOf(const QString &name) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const {
    const qsizetype i = indexOf(name);
    return i < 0 ? defaultValue : m_entries.at(i).second;
}

// Replacing changes the value alone, so names() goes on giving the spelling that was stored first.
void PropertyBag::WriteProperty(const QString &name, const QVariant &value) {
    const qsizetype i = indexOf(name);
    if (i < 0)
        m_entries.append({name, value});
    else
        m_entries[i].second = value;
}

bool PropertyBag::contains(const QString &name) const {
    return indexOf(name) >= 0;
}

void PropertyBag::remove(const QString &name) {
    const qsizetype i = indexOf(name);
    if (i >= 0)
        m_entries.removeAt(i);
}

void PropertyBag::clear() {
    m_entries.clear();
}

bool PropertyBag::isEmpty() const {
    return m_entries.isEmpty();
}

qsizetype PropertyBag::size() const {
    return m_entries.size();
}

QStringList PropertyBag::names() const {
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(entry.first);
    return result;
}

// The reference shows later writes and must not outlive the bag.
const QList<PropertyBag::Entry> &PropertyBag::entries() const {
    return m_entries;
}
