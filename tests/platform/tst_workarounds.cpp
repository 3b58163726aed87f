// The switch that turns the toolkit workarounds off, the Qt versions the X11
// ones apply to, and the environment of the programs the timer starts.

#include "workarounds.h"

#include "environmentrows.h"

#include <QPixmapCache>
#include <QtTest>

// Puts the process environment into a known state, calls the workaround functions and checks their
// answers or what they changed. The environment and the pixmap cache limit outlive a single test,
// so init and cleanup run around each row to clear three variables and restore the limit. The
// later tests cover both a setting that must be withdrawn again and the switch that must suppress
// every change checked here.
class TestWorkarounds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchValues_data();
    void switchValues();
    void verifiedQtVersions_data();
    void verifiedQtVersions();
    void sharedMemorySettingOnlyWhileConnecting_data();
    void sharedMemorySettingOnlyWhileConnecting();
    void switchedOffChangesNothing();

private:
    int defaultCacheLimit = 0;
};

void TestWorkarounds::init()
{
    defaultCacheLimit = QPixmapCache::cacheLimit();
    qunsetenv("INFUZO_NO_WORKAROUNDS");
    qunsetenv("QT_XCB_NO_MITSHM");
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void TestWorkarounds::cleanup()
{
    // The limit goes back before init reads it again. In the other order, a limit of 0 left by the
    // last test would be stored as the default.
    QPixmapCache::setCacheLimit(defaultCacheLimit);
    // Qt Test calls a _data slot before the init of its first row, so the variables are cleared
    // here too: the next table may depend on them.
    init();
}

void TestWorkarounds::switchValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("unset") << unset << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << false;
    // Not a number, yet it switches the workarounds off, so the value cannot simply be converted
    // to an integer, which would give 0.
    QTest::newRow("yes") << "yes" << false;
}

void TestWorkarounds::switchValues()
{
    QFETCH(QString, value);
    QFETCH(bool, enabled);
    SetOrUnset("INFUZO_NO_WORKAROUNDS", value);
    QCOMPARE(Platform::WorkaroundsEnabled(), enabled);
}

void TestWorkarounds::verifiedQtVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("verified");
    QTest::newRow("Debian 12") << "6.4.2" << true;
    QTest::newRow("another patch release") << "6.4.0" << true;
    QTest::newRow("minor only") << "6.4" << true;
    QTest::newRow("next minor") << "6.5.0" << false;
    // Begins with the characters "6.4", but its minor version is 40: a plain prefix comparison
    // would wrongly accept it.
    QTest::newRow("same digits, later minor") << "6.40.1" << false;
    QTest::newRow("earlier minor") << "6.3.2" << false;
    QTest::newRow("next major") << "7.4.0" << false;
    QTest::newRow("no version") << "" << false;
}

void TestWorkarounds::verifiedQtVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, verified);
    QCOMPARE(Platform::XcbInternalsVerifiedFor(version), verified);
}

// Set only from just before the application object until just after, and
// only where the user has not chosen it.
void TestWorkarounds::sharedMemorySettingOnlyWhileConnecting_data()
{
    QTest::addColumn<QString>("users");
    QTest::addColumn<QString>("whileConnecting");
    QTest::addColumn<QString>("after");
    // The expected value depends on where the test runs: if the X11 workarounds do not apply, the
    // variable must stay unset throughout.
    const QString ours = Platform::XcbWorkaroundsApply() ? QStringLiteral("1") : unset;
    QTest::newRow("not set") << unset << ours << unset;
    // A value the user chose must survive all three checks, so the object may withdraw only a
    // setting it made itself.
    QTest::newRow("the user's 0") << "0"
                                  << "0"
                                  << "0";
    QTest::newRow("the user's 1") << "1"
                                  << "1"
                                  << "1";
}

void TestWorkarounds::sharedMemorySettingOnlyWhileConnecting()
{
    QFETCH(QString, users);
    QFETCH(QString, whileConnecting);
    QFETCH(QString, after);
    const auto value = [] {
        return qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM") ? qEnvironmentVariable("QT_XCB_NO_MITSHM")
                                                             : unset;
    };
    SetOrUnset("QT_XCB_NO_MITSHM", users);
    {
        // The test's own application already exists, so only the variable is observed here, not
        // its effect on painting.
        Platform::PaintWithoutSharedMemory paint;
        QCOMPARE(value(), whileConnecting);
        paint.applicationCreated();
        QCOMPARE(value(), after);
    }
    // The object is gone by now: its destruction after applicationCreated must not alter the
    // variable again.
    QCOMPARE(value(), after);
}

void TestWorkarounds::switchedOffChangesNothing()
{
    qputenv("INFUZO_NO_WORKAROUNDS", "1");
    QVERIFY(!Platform::XcbWorkaroundsApply());
    {
        Platform::PaintWithoutSharedMemory paint;
        QVERIFY(!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
    }
    Platform::StopPixmapCacheTrimming();
    QCOMPARE(QPixmapCache::cacheLimit(), defaultCacheLimit);
    Platform::HandOverActivationToken(QStringLiteral("token-1"));
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));

    // The same calls now have to take effect, which shows that the switch held them back above and
    // that it is read anew, not remembered from the first call. The second token differs from the
    // first, so a late hand-over of "token-1" could not pass.
    qunsetenv("INFUZO_NO_WORKAROUNDS");
    Platform::StopPixmapCacheTrimming();
    QCOMPARE(QPixmapCache::cacheLimit(), 0);
    Platform::HandOverActivationToken(QStringLiteral("token-2"));
    QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token-2"));
}

QTEST_MAIN(TestWorkarounds)
#include "tst_workarounds.moc"
