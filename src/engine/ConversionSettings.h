#pragma once

#include "SettingTable.h"

#include <QString>

#include <array>

// The values of one conversion, one text per setting of the table, stored
// exactly as assigned. An empty text means that the setting is not given.
class ConversionSettings {
public:
    const QString &value(SettingId id) const { return m_values[settingIndex(id)]; }
    void set(SettingId id, const QString &value) { m_values[settingIndex(id)] = value; }
    void clear() { m_values.fill(QString()); }

private:
    std::array<QString, settingCount> m_values;
};
