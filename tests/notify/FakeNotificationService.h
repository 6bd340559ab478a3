#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A stand-in for the desktop's notification server: takes the well-known
// name on its own connection to the session bus and records every Notify.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    FakeNotificationService();
    ~FakeNotificationService() override;

    // Takes the service name; false when the bus is out of reach or the name
    // is taken (a real notification server on the bus).
    bool start();
    // Gives the name back, so that the bus has no notification service.
    void stop();

    // As the user pressing a button of the notification with that id: the
    // ActionInvoked signal goes out on the bus.
    void invokeAction(uint id, const QString &action);
    // As the user dismissing it: NotificationClosed goes out.
    void close(uint id);

    // Each Notify, in order; the one at index i got the id i + 1.
    QList<Notification> received;

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities();

private:
    QDBusConnection m_connection;
};
