#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Shows a desktop notification through the freedesktop notification service
// (org.freedesktop.Notifications) on a D-Bus bus, the session bus by
// default.
//
// Sending never waits for the service and never complains: with no bus, or
// no service on it, the notification is simply not shown.
//
// The body is text, not markup: the desktops' notification servers (GNOME
// Shell, Plasma, dunst, mako, xfce4-notifyd) read the body as the markup
// the freedesktop notification protocol describes, so "<", ">", "&" and
// quotes in a file name are sent as entities and show as themselves.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);

    // The application name and the notification's title.
    static QString title() { return QStringLiteral("Trellin Media Converter"); }
    // The icon and desktop entry the notification points to.
    static QString iconName() { return QStringLiteral("trellin-media-converter"); }
    static QString desktopEntry() { return QStringLiteral("io.github.trellin.MediaConverter"); }

    static QString serviceName() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }

    // The key and the caption of the action that opens the output folder.
    static QString openFolderAction() { return QStringLiteral("open-folder"); }
    static QString openFolderCaption() { return QStringLiteral("Open Folder"); }

    // Sends the notification with `body` as its text.
    void notify(const QString &body) const;
    // The same with an "Open Folder" button: `openFolder` runs when the user
    // presses it, as long as this notifier lives.
    void notify(const QString &body, std::function<void()> openFolder);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    QDBusMessage notifyCall(const QString &body, const QStringList &actions) const;
    void listenForActions();

    QDBusConnection m_bus;
    bool m_listening = false;
    // What each of the notifications sent with an action does, by its id.
    QHash<uint, std::function<void()>> m_openFolder;
};
