/*
 * Asks the file manager over D-Bus to show files or a folder, and falls back to the desktop's
 * folder opener when the bus is not connected or the call fails.
 */
#include "FileManager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QUrl>

namespace {

void openWithTheDesktop(const QString &folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

FileManager::FileManager(const QDBusConnection &bus) : m_bus(bus) {}

void FileManager::show(const QStringList &files, const QString &folder) const {
    if (!m_bus.isConnected()) {
        openWithTheDesktop(folder);
        return;
    }
    QStringList uris;
    // With no files the folder itself becomes the one URI, matching the ShowFolders method chosen
    // below.
    for (const QString &file : files.isEmpty() ? QStringList{folder} : files)
        uris.append(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName(), objectPath(), serviceName(),
        files.isEmpty() ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
    // No start-up id: the program does not take part in start-up notification.
    call << uris << QString();
    // Has no parent, so it can outlive this object; the handler captures only a copy of `folder`
    // and deletes the watcher once answered.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [folder](QDBusPendingCallWatcher *answered) {
                         if (answered->isError())
                             openWithTheDesktop(folder);
                         answered->deleteLater();
                     });
}
