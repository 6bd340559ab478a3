#include "DesktopNotifier.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {
// The server picks how long the notification stays.
constexpr int serverDefaultTimeout = -1;
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus) : m_bus(bus) {}

void DesktopNotifier::notify(const QString &body) const {
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), serviceName(),
                                                       QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry()}};
    call << title() << uint(0) << iconName() << title() << body << QStringList() << hints
         << serverDefaultTimeout;
    // Sent as a call that expects no reply: the window must not stall on a
    // slow or missing service, and the notification's id is of no use here.
    m_bus.send(call);
}
