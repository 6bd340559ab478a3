#pragma once

#include "SettingTable.h"

#include <QString>

#include <array>

// The values of one conversion, one text per setting of the table, stored
// exactly as assigned. An empty text means that the setting is not given.
//
// Beside them, our own options for the converter, not settings of the
// table: the largest size the output may have, in bytes (0 for no limit),
// the folder the destination's folders were made below (empty for none),
// and the input's open descriptor (-1 for none).
class ConversionSettings {
public:
    const QString &value(SettingId id) const { return m_values[settingIndex(id)]; }
    void set(SettingId id, const QString &value) { m_values[settingIndex(id)] = value; }
    qint64 maxOutputBytes() const { return m_maxOutputBytes; }
    void setMaxOutputBytes(qint64 bytes) { m_maxOutputBytes = bytes > 0 ? bytes : 0; }
    const QString &outputTree() const { return m_outputTree; }
    void setOutputTree(const QString &folder) { m_outputTree = folder; }
    int inputDescriptor() const { return m_inputDescriptor; }
    void setInputDescriptor(int fd) { m_inputDescriptor = fd >= 0 ? fd : -1; }
    void clear() {
        m_values.fill(QString());
        m_maxOutputBytes = 0;
        m_outputTree.clear();
        m_inputDescriptor = -1;
    }

private:
    std::array<QString, settingCount> m_values;
    qint64 m_maxOutputBytes = 0;
    QString m_outputTree;
    int m_inputDescriptor = -1;
};
