#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// The saved-properties store of one control instance: an ordered set of
// named values. Names are matched without regard to case, so a stored set
// written with lower-case names ("btype") answers upper-case reads ("BTYPE").
class PropertyBag {
public:
    using Entry = std::pair<QString, QVariant>;

    PropertyBag() = default;
    PropertyBag(std::initializer_list<Entry> entries);

    // The stored value, or defaultValue when the name is absent.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = {}) const;
    // Stores the value, replacing one stored under the same name in any case;
    // a new name is appended, a replaced one keeps its place.
    void WriteProperty(const QString &name, const QVariant &value);

    bool contains(const QString &name) const;
    void remove(const QString &name);
    void clear();
    bool isEmpty() const;
    qsizetype size() const;
    // Names as stored, in storage order.
    QStringList names() const;
    const QList<Entry> &entries() const;

private:
    qsizetype indexOf(const QString &name) const;

    QList<Entry> m_entries;
};
