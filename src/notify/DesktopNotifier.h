#pragma once

#include <QDBusConnection>
#include <QString>

// Shows a desktop notification through the freedesktop notification service
// (org.freedesktop.Notifications) on a D-Bus bus, the session bus by
// default.
//
// Sending never waits for the service and never complains: with no bus, or
// no service on it, the notification is simply not shown.
class DesktopNotifier {
public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus());

    // The application name and the notification's title.
    static QString title() { return QStringLiteral("Trellin Media Converter"); }
    // The icon and desktop entry the notification points to.
    static QString iconName() { return QStringLiteral("trellin-media-converter"); }
    static QString desktopEntry() { return QStringLiteral("io.github.trellin.MediaConverter"); }

    static QString serviceName() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }

    // Sends the notification with `body` as its text.
    void notify(const QString &body) const;

private:
    QDBusConnection m_bus;
};
