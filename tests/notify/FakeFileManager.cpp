/*
 * Registers an object and then a service name on a separately named bus connection, and appends
 * the URI list of each incoming call to a public list that tests read.
 */
#include "FakeFileManager.h"

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.FileManager1");
const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");
} // namespace

FakeFileManager::FakeFileManager()
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QStringLiteral("fake-file-manager"))) {}

FakeFileManager::~FakeFileManager() {
    if (m_connection.isConnected()) {
        m_connection.unregisterService(serviceName);
        m_connection.unregisterObject(objectPath);
    }
    // Qt keeps a named connection open until it is dropped by name; a later fake would otherwise
    // get this same one back.
    QDBusConnection::disconnectFromBus(m_connection.name());
}

bool FakeFileManager::start() {
    // The object comes before the name, so whoever sees the name finds the object answering.
    return m_connection.isConnected() &&
           m_connection.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) &&
           m_connection.registerService(serviceName);
}

void FakeFileManager::ShowItems(const QStringList &uris, const QString &) {
    shownItems.append(uris);
}

void FakeFileManager::ShowFolders(const QStringList &uris, const QString &) {
    shownFolders.append(uris);
}
