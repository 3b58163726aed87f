// The countdown's progress on the launcher, as a dock hears it: a listener of
// its own on the test's private session bus (tests/e2e/with-session-bus)
// takes the signals the progress sends. Run without a session bus, the
// progress sends nothing and says so once.

#include "launcherprogress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

namespace {

const QString desktopFileId = QStringLiteral("example.infuzo.Infuzo");
const QString interface = QStringLiteral("com.canonical.Unity.LauncherEntry");

struct Update {
    QString appUri;
    QVariantMap properties;
};

} // namespace

// A dock: listens on a connection of its own, to any sender and path. The
// test's own connection sends a "Marker" after what it checks: once the
// marker is in, everything sent before it is too.
class Dock : public QObject
{
    Q_OBJECT

public:
    Dock() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dock")))
    {
        bus.connect(QString(), QString(), interface, QStringLiteral("Update"), this,
                    SLOT(updated(QString, QVariantMap)));
        bus.connect(QString(), QString(), interface, QStringLiteral("Marker"), this, SLOT(marked()));
    }
    ~Dock() override { QDBusConnection::disconnectFromBus(bus.name()); }

    // Waits until everything the program sent so far has arrived.
    bool settled()
    {
        const int before = markers;
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(QStringLiteral("/test"), interface, QStringLiteral("Marker")));
        return QTest::qWaitFor([&] { return markers > before; }, 5000);
    }

    QList<Update> updates;

public slots:
    void updated(const QString &appUri, const QVariantMap &properties)
    {
        updates.append({appUri, properties});
    }
    void marked() { ++markers; }

private:
    QDBusConnection bus;
    int markers = 0;
};

class TestLauncherProgress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsFillingBarThenHides();
    void sendsOnlyChanges_data();
    void sendsOnlyChanges();
    void endingMidCountdownHides();
    void withoutBusOneLine();

private:
    bool haveBus() const { return QDBusConnection::sessionBus().isConnected(); }
};

void TestLauncherProgress::init()
{
    const bool busTest = QByteArray(QTest::currentTestFunction()) != "withoutBusOneLine";
    if (busTest && !haveBus())
        QSKIP("needs a session bus: run under tests/e2e/with-session-bus");
    if (!busTest && haveBus())
        QSKIP("needs no session bus");
}

void TestLauncherProgress::showsFillingBarThenHides()
{
    Dock dock;
    Platform::LauncherProgress progress(desktopFileId);
    progress.show(0.0);
    progress.show(0.25);
    progress.hide();
    QVERIFY(dock.settled());

    QCOMPARE(dock.updates.size(), 3);
    for (const Update &update : dock.updates) {
        QCOMPARE(update.appUri, QStringLiteral("application://example.infuzo.Infuzo.desktop"));
        QCOMPARE(update.properties.value("progress").metaType(), QMetaType::fromType<double>());
        QCOMPARE(update.properties.value("progress-visible").metaType(), QMetaType::fromType<bool>());
    }
    QCOMPARE(dock.updates[0].properties.value("progress").toDouble(), 0.0);
    QCOMPARE(dock.updates[1].properties.value("progress").toDouble(), 0.25);
    QVERIFY(dock.updates[1].properties.value("progress-visible").toBool());
    QVERIFY(!dock.updates[2].properties.value("progress-visible").toBool());
}

void TestLauncherProgress::sendsOnlyChanges_data()
{
    QTest::addColumn<QList<double>>("steps"); // a part to show, or -1 to hide
    QTest::addColumn<QList<double>>("sent");  // the parts the dock hears, -1 for hidden

    QTest::newRow("hidden, never shown") << QList<double>{-1, -1} << QList<double>{};
    QTest::newRow("the same part again") << QList<double>{0.5, 0.5, -1, -1} << QList<double>{0.5, -1};
    QTest::newRow("shown again after hiding") << QList<double>{0.5, -1, 0.5} << QList<double>{0.5, -1, 0.5};
    QTest::newRow("out of range, held to 0 to 1") << QList<double>{1.5, -0.25} << QList<double>{1.0, 0.0};
}

void TestLauncherProgress::sendsOnlyChanges()
{
    QFETCH(QList<double>, steps);
    QFETCH(QList<double>, sent);

    Dock dock;
    Platform::LauncherProgress progress(desktopFileId);
    for (const double step : steps)
        step == -1 ? progress.hide() : progress.show(step);
    QVERIFY(dock.settled());

    QList<double> heard;
    for (const Update &update : dock.updates)
        heard << (update.properties.value("progress-visible").toBool()
                      ? update.properties.value("progress").toDouble()
                      : -1);
    QCOMPARE(heard, sent);
}

void TestLauncherProgress::endingMidCountdownHides()
{
    Dock dock;
    {
        Platform::LauncherProgress progress(desktopFileId);
        progress.show(0.75);
    }
    QVERIFY(dock.settled());
    QCOMPARE(dock.updates.size(), 2);
    QVERIFY(!dock.updates.last().properties.value("progress-visible").toBool());
}

// One line, not one a second.
void TestLauncherProgress::withoutBusOneLine()
{
    QTest::failOnWarning(QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no progress on the launcher: no session bus"));
    Platform::LauncherProgress progress(desktopFileId);
    for (const double part : {0.0, 0.1, 0.2})
        progress.show(part);
    progress.hide();
}

QTEST_GUILESS_MAIN(TestLauncherProgress)
#include "tst_launcherprogress.moc"
