// The desktop notification against a fake notification service on the test's
// private session bus (run through tests/e2e/with-session-bus): the Notify
// call and its arguments, the default action as the service's name wants it,
// the close, the default action's click, and a service that fails, never
// answers or is not there at all.

#include "notification.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

Platform::DesktopNotification::Content TeaReady()
{
    return {"Infuzo", "example.infuzo.Infuzo", "Your tea is prepared", "example.infuzo.Infuzo", "Show"};
}

} // namespace

// The service, on a bus connection of its own, so that calls travel through
// the bus daemon as they do between two programs.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    enum class Answer { normally, withError, never };

    explicit FakeNotifications(Answer answer, const QString &connectionName = QStringLiteral("fake"),
                               const QString &serverName = QStringLiteral("fake"))
        : answer(answer), serverName(serverName),
          bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
        bus.registerObject(objectPath, this, QDBusConnection::ExportAllSlots);
    }
    ~FakeNotifications() override
    {
        bus.unregisterService(serviceName);
        bus.unregisterObject(objectPath);
        QDBusConnection::disconnectFromBus(bus.name());
    }

    bool own() { return bus.registerService(serviceName); }

    void emitSignal(const QString &name, const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(objectPath, serviceName, name);
        signal.setArguments(arguments);
        bus.send(signal);
    }

    // Returns once the bus has handled all this connection sent before.
    void sync() { bus.interface()->isServiceRegistered(serviceName); }

    QList<QVariantList> notified;
    QList<uint> closed;
    uint lastId = 0;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout,
                const QDBusMessage &message)
    {
        notified.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        if (answer == Answer::withError) {
            bus.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("no room on the screen")));
            return 0;
        }
        if (answer == Answer::never) {
            message.setDelayedReply(true);
            return 0;
        }
        return ++lastId + 40;
    }
    void CloseNotification(uint id) { closed.append(id); }
    // An empty name: the service knows no such method, as some do not.
    QString GetServerInformation(const QDBusMessage &message, QString &vendor, QString &version,
                                 QString &specVersion)
    {
        ++identified;
        if (serverName.isEmpty()) {
            bus.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
            return {};
        }
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return serverName;
    }

public:
    int identified = 0;

private:
    Answer answer;
    QString serverName;
    QDBusConnection bus;
};

// Counts the fake's "Marker" signals on the connection the notification uses:
// once a marker is seen, every signal sent to it before has been delivered.
class Marker : public QObject
{
    Q_OBJECT

public:
    Marker()
    {
        QDBusConnection::sessionBus().connect(QString(), objectPath, serviceName, QStringLiteral("Marker"),
                                              this, SLOT(seen()));
    }
    int count = 0;

public slots:
    void seen() { ++count; }
};

class TestNotification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notifyCarriesTheContent();
    void defaultActionAsTheServiceWantsIt_data();
    void defaultActionAsTheServiceWantsIt();
    void closeWithdrawsIt_data();
    void closeWithdrawsIt();
    void defaultActionActivates_data();
    void defaultActionActivates();
    void failingServiceLeavesOneLine_data();
    void failingServiceLeavesOneLine();
};

void TestNotification::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under tests/e2e/with-session-bus");
}

void TestNotification::notifyCarriesTheContent()
{
    FakeNotifications fake(FakeNotifications::Answer::normally);
    QVERIFY(fake.own());
    Platform::DesktopNotification notification;
    notification.show(TeaReady());
    QTRY_COMPARE(fake.notified.size(), 1);

    const QVariantList call = fake.notified.first();
    QCOMPARE(call.at(0).toString(), QStringLiteral("Infuzo"));
    QCOMPARE(call.at(1).toUInt(), 0u); // replaces nothing
    QCOMPARE(call.at(2).toString(), QStringLiteral("example.infuzo.Infuzo"));
    QCOMPARE(call.at(3).toString(), QStringLiteral("Your tea is prepared"));
    QCOMPARE(call.at(4).toString(), QString());
    QCOMPARE(call.at(5).toStringList(), (QStringList{"default", "Show"}));
    const QVariantMap hints = call.at(6).toMap();
    QCOMPARE(hints.value("urgency").metaType(),
             QMetaType::fromType<uchar>());                    // a byte, as the service expects
    QCOMPARE(hints.value("urgency").value<uchar>(), uchar(2)); // critical: stays until dismissed
    QCOMPARE(hints.value("desktop-entry").toString(), QStringLiteral("example.infuzo.Infuzo"));
    QCOMPARE(call.at(7).toInt(), 0); // never expires
    QTRY_VERIFY(!notification.busy());

    // A second one replaces the first.
    notification.show(TeaReady());
    QTRY_COMPARE(fake.notified.size(), 2);
    QCOMPARE(fake.notified.last().at(1).toUInt(), 41u);
}

void TestNotification::defaultActionAsTheServiceWantsIt_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QStringList>("actions");

    // GNOME Shell opens the application on a click only without a default action.
    QTest::newRow("GNOME Shell") << "gnome-shell" << QStringList();
    QTest::newRow("Plasma") << "Plasma" << QStringList{"default", "Show"};
    QTest::newRow("another service") << "dunst" << QStringList{"default", "Show"};
    QTest::newRow("a name like GNOME Shell's") << "gnome-shell-extension" << QStringList{"default", "Show"};
    QTest::newRow("a service that does not say") << "" << QStringList{"default", "Show"};
}

void TestNotification::defaultActionAsTheServiceWantsIt()
{
    QFETCH(QString, serverName);
    QFETCH(QStringList, actions);
    FakeNotifications fake(FakeNotifications::Answer::normally, QStringLiteral("fake"), serverName);
    QVERIFY(fake.own());
    Platform::DesktopNotification notification;
    notification.show(TeaReady());
    QTRY_COMPARE(fake.notified.size(), 1);
    QCOMPARE(fake.notified.first().at(5).toStringList(), actions);
    QTRY_VERIFY(!notification.busy());

    // The service is asked once; the next notification goes at once, alike.
    notification.show(TeaReady());
    QVERIFY(notification.busy());
    QTRY_COMPARE(fake.notified.size(), 2);
    QCOMPARE(fake.notified.last().at(5).toStringList(), actions);
    QCOMPARE(fake.identified, 1);
}

void TestNotification::closeWithdrawsIt_data()
{
    QTest::addColumn<int>("waitForNotify");
    QTest::addColumn<QList<uint>>("closed");
    QTest::newRow("after the service answered") << 1 << QList<uint>{41};
    QTest::newRow("before the service answered") << 0 << QList<uint>{41};
    QTest::newRow("before the service said who it is") << -1 << QList<uint>{};
}

// waitForNotify: 1 waits until the notification is shown, 0 until it has
// been sent, -1 closes it at once, while the service is asked who it is.
void TestNotification::closeWithdrawsIt()
{
    QFETCH(int, waitForNotify);
    QFETCH(QList<uint>, closed);
    FakeNotifications fake(FakeNotifications::Answer::normally);
    QVERIFY(fake.own());
    Platform::DesktopNotification notification;
    QSignalSpy settled(&notification, &Platform::DesktopNotification::settled);
    notification.show(TeaReady());
    if (waitForNotify > 0)
        QTRY_VERIFY(!notification.busy());
    else if (waitForNotify == 0)
        QTRY_COMPARE(fake.notified.size(), 1);
    notification.close();

    QTRY_VERIFY(!notification.busy());
    QTRY_COMPARE(fake.closed, closed);
    QCOMPARE(fake.notified.size(), closed.size()); // closed before it was sent: never sent
    QVERIFY(!settled.isEmpty());
    notification.close(); // nothing left to close
    QVERIFY(!notification.busy());
}

void TestNotification::defaultActionActivates_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fromTheService");
    QTest::addColumn<bool>("activated");

    QTest::newRow("default action") << 41u << "default" << true << true;
    QTest::newRow("another action") << 41u << "snooze" << true << false;
    QTest::newRow("another notification") << 7u << "default" << true << false;
    QTest::newRow("from another program") << 41u << "default" << false << false;
}

void TestNotification::defaultActionActivates()
{
    QFETCH(uint, id);
    QFETCH(QString, action);
    QFETCH(bool, fromTheService);
    QFETCH(bool, activated);

    FakeNotifications fake(FakeNotifications::Answer::normally);
    QVERIFY(fake.own());
    FakeNotifications impostor(FakeNotifications::Answer::normally, QStringLiteral("impostor"));
    Platform::DesktopNotification notification;
    QSignalSpy activations(&notification, &Platform::DesktopNotification::activated);
    notification.show(TeaReady());
    QTRY_VERIFY(!notification.busy());

    Marker marker;
    FakeNotifications &sender = fromTheService ? fake : impostor;
    sender.emitSignal(QStringLiteral("ActionInvoked"), {id, action});
    sender.sync();
    fake.emitSignal(QStringLiteral("Marker"), {});
    QTRY_COMPARE(marker.count, 1);
    QCOMPARE(activations.size(), activated ? 1 : 0);

    // Once closed, the notification's actions are no longer its own.
    fake.emitSignal(QStringLiteral("NotificationClosed"), {41u, 2u});
    fake.emitSignal(QStringLiteral("ActionInvoked"), {41u, QStringLiteral("default")});
    fake.emitSignal(QStringLiteral("Marker"), {});
    QTRY_COMPARE(marker.count, 2);
    QCOMPARE(activations.size(), activated ? 1 : 0);
}

void TestNotification::failingServiceLeavesOneLine_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("answers with an error") << "error";
    QTest::newRow("not there") << "absent";
}

// The service that is not there fails the question who it is, and then the
// Notify, before it is closed; the one that fails Notify is closed while that
// answer is on its way.
void TestNotification::failingServiceLeavesOneLine()
{
    QFETCH(QString, service);
    FakeNotifications fake(FakeNotifications::Answer::withError);
    if (service != "absent")
        QVERIFY(fake.own());
    QTest::failOnWarning(QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^not shown: "));

    Platform::DesktopNotification notification;
    notification.show(TeaReady());
    QVERIFY(notification.busy()); // the call is on its way; nothing waited for it
    if (service != "absent")
        QTRY_COMPARE(fake.notified.size(), 1);
    else
        QTRY_VERIFY(!notification.busy());
    notification.close();
    QTRY_VERIFY(!notification.busy()); // and no close was sent after the failure
    QCOMPARE(fake.closed, QList<uint>());
}

QTEST_GUILESS_MAIN(TestNotification)
#include "tst_notification.moc"
