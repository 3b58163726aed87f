/*
 * Shows and withdraws one desktop notification by asynchronous calls to the notification service
 * on the session bus. The first show() asks the service for its name, and the answer decides
 * whether the Notify carries a default action; once that is known, show() sends the Notify
 * directly. Calls go out through send(), which counts them and hands each answer to a member
 * function. The Notify answer supplies the number and bus name that incoming signals are matched
 * against, and a close() that comes earlier is remembered until an answer arrives.
 */
#include "notification.h"

#include "workarounds.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcNotify, "infuzo.notify", QtWarningMsg)

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

constexpr int answerTimeout = 10000; // milliseconds; the program never waits for it
constexpr uchar urgencyCritical = 2;
constexpr int neverExpires = 0;

QDBusMessage Call(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

} // namespace

bool ServiceOpensApplicationOnClick(const QString &serverName)
{
    return serverName == QLatin1String("gnome-shell");
}

DesktopNotification::DesktopNotification(QObject *parent) : QObject(parent) {}

void DesktopNotification::listen()
{
    if (listening)
        return;
    // Any sender: the owner of the service is checked on each signal, and a
    // match on the service's name would ask the bus for its owner and wait.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QString(), path, interface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    bus.connect(QString(), path, interface, QStringLiteral("ActivationToken"), this,
                SLOT(onActivationToken(uint, QString, QDBusMessage)));
    bus.connect(QString(), path, interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
    listening = true;
}

void DesktopNotification::show(const Content &content)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        qCWarning(lcNotify, "not shown: no session bus (%s)",
                  qPrintable(QDBusConnection::sessionBus().lastError().message()));
        return;
    }
    // Connected before the first Notify leaves, so a click or dismissal right after it appears is
    // not missed.
    listen();
    this->content = content;
    // The latest call wins: show(), close(), show() while the service is still being asked ends
    // with the newest content sent.
    closeWanted = false;
    switch (server) {
    case Server::unknown:
        server = Server::asked;
        send(Call(QStringLiteral("GetServerInformation")), &DesktopNotification::identified);
        break;
    case Server::asked: // the Notify goes when the answer comes
        break;
    case Server::known:
        sendNotify();
        break;
    }
}

// A service that does not say who it is gets the default action, as every
// service but GNOME Shell's wants it; if the failure was the service's
// absence, the Notify meets it too and says so in the log.
void DesktopNotification::identified(QDBusPendingCallWatcher *watcher)
{
    const QDBusPendingReply<QString, QString, QString, QString> reply = *watcher;
    // Set on an error too, so the service is asked only once in this object's life.
    server = Server::known;
    opensApplication = !reply.isError() && ServiceOpensApplicationOnClick(reply.argumentAt<0>());
    if (closeWanted)
        closeWanted = false; // closed before it was sent
    else
        sendNotify();
}

void DesktopNotification::sendNotify()
{
    // The urgency hint has to travel as a byte; the constant is a uchar, so the variant does not
    // carry an int.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(urgencyCritical)},
                            {QStringLiteral("desktop-entry"), content.desktopEntry}};
    const QStringList actions =
        opensApplication ? QStringList() : QStringList{defaultAction, content.defaultActionLabel};
    QDBusMessage call = Call(QStringLiteral("Notify"));
    // The order and types are those of Notify's signature. The id is the number to replace: 0 asks
    // for a new notification, while 7 from an earlier answer replaces number 7. The empty string
    // is the body.
    call << content.appName << id << content.iconName << content.summary << QString() << actions << hints
         << neverExpires;
    send(call, &DesktopNotification::shown);
}

void DesktopNotification::close()
{
    if (id != 0)
        sendClose();
    else if (busy())
        closeWanted = true;
}

void DesktopNotification::sendClose()
{
    QDBusMessage call = Call(QStringLiteral("CloseNotification"));
    call << id;
    // Cleared without waiting for the answer: a second close() sends nothing, later signals for
    // the old number are ignored, and the next show() asks for a new notification.
    id = 0;
    send(call, &DesktopNotification::closed);
}

void DesktopNotification::send(const QDBusMessage &call,
                               void (DesktopNotification::*answered)(QDBusPendingCallWatcher *))
{
    auto *watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, answerTimeout), this);
    ++pendingCalls;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, answered](QDBusPendingCallWatcher *done) {
                done->deleteLater();
                // Counted down before the handler runs, since the handler may send a follow-up. On
                // the first show() the count goes from 1 to 0, sendNotify() makes it 1 again, and
                // settled() waits for the Notify answer.
                --pendingCalls;
                (this->*answered)(done);
                if (!busy())
                    emit settled();
            });
}

void DesktopNotification::shown(QDBusPendingCallWatcher *watcher)
{
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        qCWarning(lcNotify, "not shown: %s", qPrintable(reply.error().message()));
        return;
    }
    id = reply.value();
    // Signals carry the sender's unique bus name, so the name that answered is kept rather than
    // the well-known service name.
    serviceOwner = reply.reply().service();
    if (closeWanted) {
        closeWanted = false;
        sendClose();
    }
}

void DesktopNotification::closed(QDBusPendingCallWatcher *watcher)
{
    const QDBusPendingReply<> reply = *watcher;
    if (reply.isError())
        qCWarning(lcNotify, "not closed: %s", qPrintable(reply.error().message()));
}

bool DesktopNotification::fromOurs(uint notificationId, const QDBusMessage &message) const
{
    // The connections accept any sender, and signals may concern other programs' notifications, so
    // number and sender must both match. Zero means none of ours is shown.
    return id != 0 && notificationId == id && message.service() == serviceOwner;
}

void DesktopNotification::onActionInvoked(uint notificationId, const QString &actionKey,
                                          const QDBusMessage &message)
{
    if (fromOurs(notificationId, message) && actionKey == defaultAction)
        emit activated();
}

// The service sends the token of the user's click just before the action,
// which then activates the alert.
void DesktopNotification::onActivationToken(uint notificationId, const QString &token,
                                            const QDBusMessage &message)
{
    if (fromOurs(notificationId, message))
        HandOverActivationToken(token);
}

void DesktopNotification::onNotificationClosed(uint notificationId, uint, const QDBusMessage &message)
{
    if (fromOurs(notificationId, message))
        id = 0;
}

} // namespace Platform
