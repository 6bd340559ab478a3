#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// A stand-in for the desktop's file manager on the session bus: takes the
// name org.freedesktop.FileManager1 on its own connection and records what
// it is asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    FakeFileManager();
    ~FakeFileManager() override;

    // False when the bus is out of reach or the name is taken.
    bool start();

    // The URIs of each ShowItems and ShowFolders call, in order.
    QList<QStringList> shownItems;
    QList<QStringList> shownFolders;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId);
    void ShowFolders(const QStringList &uris, const QString &startupId);

private:
    QDBusConnection m_connection;
};
