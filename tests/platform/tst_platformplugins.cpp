// The platforms Qt can load, read from the metadata of the plugins of the Qt
// the test runs on.

#include "platformplugins.h"

#include "environmentrows.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestPlatformPlugins : public QObject
{
    Q_OBJECT

private slots:
    void availablePlatforms_data();
    void availablePlatforms();
    void entries_data();
    void entries();

private:
    QTemporaryDir folder;
};

// The platforms of the Qt the test runs on, from its plugins' metadata. A
// plugin folder named from outside may hold anything: a FIFO there is not
// read, which would block.
void TestPlatformPlugins::availablePlatforms_data()
{
    QTest::addColumn<QString>("pluginPath");
    QTest::addColumn<QString>("environmentPath"); // QT_QPA_PLATFORM_PLUGIN_PATH
    QTest::newRow("Qt's own") << QString() << unset;
    QTest::newRow("a missing folder") << folder.filePath("none") << unset;
    QTest::newRow("a folder with a FIFO") << folder.filePath("plugins") << unset;
    QTest::newRow("the folder from the environment") << QString() << folder.filePath("plugins");
}

void TestPlatformPlugins::availablePlatforms()
{
    QFETCH(QString, pluginPath);
    QFETCH(QString, environmentPath);
    const QString fifo = folder.filePath("plugins/libqfifo.so");
    if (!QFile::exists(fifo)) {
        QVERIFY(QDir(folder.path()).mkpath("plugins"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    }
    SetOrUnset("QT_QPA_PLATFORM_PLUGIN_PATH", environmentPath);

    const QStringList platforms = Platform::AvailablePlatforms(pluginPath);
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    // Plugins of Qt's base module on every Linux build.
    QVERIFY2(platforms.contains("offscreen") && platforms.contains("minimal"),
             qPrintable(platforms.join(' ')));
#if defined(Q_OS_LINUX)
    QVERIFY2(platforms.contains("xcb"), qPrintable(platforms.join(' ')));
#endif
    QStringList sorted = platforms;
    sorted.sort();
    sorted.removeDuplicates();
    QCOMPARE(platforms, sorted);
    for (const QString &platform : platforms)
        QCOMPARE(platform, platform.toLower());
}

// A platform choice read as Qt reads -platform and QT_QPA_PLATFORM: the
// first word of an entry that is not empty is its name, in lower case.
void TestPlatformPlugins::entries_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("entries"); // "name|option,option"

    QTest::newRow("one name") << "xcb" << QStringList{"xcb|"};
    QTest::newRow("capitals and options") << "XCB:opt=1:other" << QStringList{"xcb|opt=1,other"};
    QTest::newRow("empty parts skipped")
        << ";;:Wayland-EGL::;eglfs:" << QStringList{"wayland-egl|", "eglfs|"};
    QTest::newRow("separators only") << ";:;" << QStringList{};
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestPlatformPlugins::entries()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, entries);

    QStringList read;
    for (const Platform::PlatformEntry &entry : Platform::PlatformEntries(choice))
        read << entry.name + u'|' + entry.options.join(u',');
    QCOMPARE(read, entries);
}

QTEST_GUILESS_MAIN(TestPlatformPlugins)
#include "tst_platformplugins.moc"
