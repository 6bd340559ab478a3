#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

// Shows converted files in the desktop's file manager. The file managers of
// the common desktops offer org.freedesktop.FileManager1 on the session bus,
// which opens the folder with the files selected; where none answers there,
// the folder is opened with the desktop's own application for folders
// (xdg-open on Linux, through QDesktopServices, which starts it without a
// shell).
//
// Nothing waits for the file manager: the call goes out, and only its
// failure is looked at, later.
class FileManager {
public:
    explicit FileManager(const QDBusConnection &bus = QDBusConnection::sessionBus());

    static QString serviceName() { return QStringLiteral("org.freedesktop.FileManager1"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/FileManager1"); }

    // Shows `files`, which lie in `folder`; with no files, the folder itself.
    void show(const QStringList &files, const QString &folder) const;

private:
    QDBusConnection m_bus;
};
