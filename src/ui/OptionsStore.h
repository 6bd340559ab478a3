#pragma once

#include "StoredOption.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The per-user store of the window's options: organisation and application
// "Vexmira", one text for each StoredOption.
//
// A store file that is no regular file (a FIFO would block the window, a
// device may act on being opened) or is larger than 1 MB is never opened:
// the options read as their defaults and nothing is written over it.
class OptionsStore {
public:
    OptionsStore();
    ~OptionsStore();

    // The stored text, or `defaultText` when nothing is stored for the option.
    QString read(StoredOption option, const QString &defaultText) const;
    // Kept until sync() writes it.
    void write(StoredOption option, const QString &text);
    // Writes the store's file whole with the written texts, or leaves the old
    // file as it was; why it could not be written, or an empty text.
    QString sync();
    QString fileName() const;

    // A check box's stored state: "0" clear, "1" checked; anything else is no state.
    static std::optional<bool> checkStateFromText(const QString &text);
    static QString checkStateText(bool checked);
    // An option button's stored value: "True" or "False" (any case), or a
    // whole number (non-zero is true); anything else is no value.
    static std::optional<bool> truthFromText(const QString &text);
    static QString truthText(bool value);

private:
    QString m_fileName;
    QString m_unusable; // why the store's files are not opened
    std::unique_ptr<QSettings> m_settings;
    QList<QPair<QString, QString>> m_written;
};
