#pragma once

#include <QSettings>
#include <QString>

#include <optional>

// The per-user store of the window's options: organisation and application
// "Vexmira", group "Options", keys Op1 to Op13, every value a text.
class OptionsStore {
public:
    OptionsStore();

    // The stored text, or `defaultText` when nothing is stored under the key.
    QString read(const QString &key, const QString &defaultText) const;
    void write(const QString &key, const QString &text);
    // Writes everything out; false when the store could not be written.
    bool sync();
    QString fileName() const;

    // A check box's stored state: "0" clear, "1" checked; anything else is no state.
    static std::optional<bool> checkStateFromText(const QString &text);
    static QString checkStateText(bool checked);
    // An option button's stored value: "True" or "False" (any case), or a
    // whole number (non-zero is true); anything else is no value.
    static std::optional<bool> truthFromText(const QString &text);
    static QString truthText(bool value);

private:
    QSettings m_settings;
};
