#pragma once
// A desktop notification through the notification service of the desktop
// (org.freedesktop.Notifications on the session bus). Nothing here waits:
// every call is sent without blocking and its answer handled when it comes.
// Without a session bus or a service, or when the service fails or does not
// answer, the only trace is one line in the log category "infuzo.notify".

#include <QDBusMessage>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace Platform {

// Whether the notification service of that name (GetServerInformation's
// first answer) brings the sending application forward itself when a
// notification without a default action is clicked, while for one with a
// default action it only reports the click, with no activation token to raise
// a window with on Wayland: GNOME Shell (43 and before). The notification
// then goes without a default action, and the shell activates the program's
// most recent window, the alert.
bool ServiceOpensApplicationOnClick(const QString &serverName);

class DesktopNotification : public QObject
{
    Q_OBJECT

public:
    struct Content {
        QString appName;
        QString iconName;
        QString summary;
        QString desktopEntry;       // the program's desktop file, without ".desktop"
        QString defaultActionLabel; // clicking the notification runs the default action
    };

    explicit DesktopNotification(QObject *parent = nullptr);

    // Shows a notification that stays until it is dismissed or closed. One
    // at a time: a second one replaces the first. The first one asks the
    // service who it is before it is sent (see ServiceOpensApplicationOnClick).
    void show(const Content &content);
    // Withdraws the notification, also one whose showing is still on its way.
    void close();

    // Calls to the service that have not been answered yet.
    bool busy() const { return pendingCalls > 0; }

signals:
    // The user clicked the notification (its default action; a service that
    // opens the application itself reports nothing).
    void activated();
    // No call waits for an answer any more.
    void settled();

private slots:
    void onActionInvoked(uint id, const QString &actionKey, const QDBusMessage &message);
    void onActivationToken(uint id, const QString &token, const QDBusMessage &message);
    void onNotificationClosed(uint id, uint reason, const QDBusMessage &message);

private:
    void send(const QDBusMessage &call, void (DesktopNotification::*answered)(QDBusPendingCallWatcher *));
    void sendNotify();
    void identified(QDBusPendingCallWatcher *watcher);
    void shown(QDBusPendingCallWatcher *watcher);
    void closed(QDBusPendingCallWatcher *watcher);
    void sendClose();
    bool fromOurs(uint id, const QDBusMessage &message) const;
    void listen();

    enum class Server { unknown, asked, known };

    Content content;      // of the notification shown or to be shown
    uint id = 0;          // the service's number of the notification shown, 0 for none
    QString serviceOwner; // the bus name of the service that showed it
    Server server = Server::unknown;
    bool opensApplication = false; // the service raises the program on a click (no default action)
    bool closeWanted = false;      // close() came before the service answered show()
    bool listening = false;
    int pendingCalls = 0;
};

} // namespace Platform
