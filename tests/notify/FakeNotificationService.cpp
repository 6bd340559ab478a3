/*
 * Answers notification calls on a bus connection of its own and keeps each one in received, whose
 * size supplies the ids. Tests play the user through invokeAction and close, which only emit
 * signals; exporting the signals at registration is what carries them onto the bus.
 */
#include "FakeNotificationService.h"

#include <QDBusConnectionInterface>

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

FakeNotificationService::FakeNotificationService()
    : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                 QStringLiteral("fake-notification-service"))) {}

FakeNotificationService::~FakeNotificationService() {
    stop();
    QDBusConnection::disconnectFromBus(m_connection.name());
}

bool FakeNotificationService::start() {
    if (!m_connection.isConnected())
        return false;
    if (!m_connection.registerObject(
            objectPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return false;
    return m_connection.registerService(serviceName);
}

// May run twice, as the destructor calls it again after a test has. The records in received stay.
void FakeNotificationService::stop() {
    if (!m_connection.isConnected())
        return;
    m_connection.unregisterService(serviceName);
    m_connection.unregisterObject(objectPath);
}

uint FakeNotificationService::Notify(const QString &appName, uint replacesId,
                                     const QString &appIcon, const QString &summary,
                                     const QString &body, const QStringList &actions,
                                     const QVariantMap &hints, int expireTimeout) {
    received.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    // Taken after the append, so the first call returns 1 and no id is 0. A call with a replacesId
    // still gets a new record and id.
    return uint(received.size());
}

QStringList FakeNotificationService::GetCapabilities() {
    return {QStringLiteral("body"), QStringLiteral("actions")};
}

// The id is not looked up in received, so a test can also press a button on a closed notification.
void FakeNotificationService::invokeAction(uint id, const QString &action) {
    Q_EMIT ActionInvoked(id, action);
}

void FakeNotificationService::close(uint id) {
    // 2: dismissed by the user.
    Q_EMIT NotificationClosed(id, 2);
}
