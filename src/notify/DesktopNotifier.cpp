#include "DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {
// The server picks how long the notification stays.
constexpr int serverDefaultTimeout = -1;
} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus) {}

QDBusMessage DesktopNotifier::notifyCall(const QString &body, const QStringList &actions) const {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), serviceName(),
                                                       QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry()}};
    call << title() << uint(0) << iconName() << title() << body.toHtmlEscaped() << actions << hints
         << serverDefaultTimeout;
    return call;
}

void DesktopNotifier::notify(const QString &body) const {
    if (!m_bus.isConnected())
        return;
    // Sent as a call that expects no reply: the window must not stall on a
    // slow or missing service, and the notification's id is of no use here.
    m_bus.send(notifyCall(body, {}));
}

// The reply, the notification's id, comes later; the user cannot press
// the button before the server has shown it, and so answered.
void DesktopNotifier::notify(const QString &body, std::function<void()> openFolder) {
    if (!m_bus.isConnected())
        return;
    listenForActions();
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notifyCall(body, {openFolderAction(), openFolderCaption()})), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, openFolder = std::move(openFolder)](QDBusPendingCallWatcher *answered) {
                const QDBusPendingReply<uint> reply = *answered;
                if (!reply.isError())
                    m_openFolder.insert(reply.value(), openFolder);
                answered->deleteLater();
            });
}

void DesktopNotifier::listenForActions() {
    if (m_listening)
        return;
    // QDBusConnection takes its slots by their signatures only.
    m_listening =
        m_bus.connect(serviceName(), objectPath(), serviceName(), QStringLiteral("ActionInvoked"),
                      this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(serviceName(), objectPath(), serviceName(), QStringLiteral("NotificationClosed"),
                  this, SLOT(onClosed(uint, uint)));
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action) {
    const auto found = m_openFolder.constFind(id);
    if (action != openFolderAction() || found == m_openFolder.cend())
        return;
    // The callback may send another notification, which changes the table.
    const std::function<void()> openFolder = *found;
    openFolder();
}

void DesktopNotifier::onClosed(uint id, uint) {
    m_openFolder.remove(id);
}
