// The check for a usable display before the application object exists:
// which display each combination of command line and environment asks for,
// the line the user gets when none answers, and Wayland to choose when only a
// Wayland compositor answers. A listening socket stands in for the
// compositor; a test run on a desktop still finds no X server at the names
// used here.

#include "displaycheck.h"
#include "platformplugins.h"

#include "environmentrows.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A Unix socket that accepts connections, as a compositor's does.
class ListeningSocket
{
public:
    explicit ListeningSocket(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        listening = fd >= 0 &&
                    ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                    ::listen(fd, 4) == 0;
    }
    ~ListeningSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    bool listening = false;

private:
    int fd = -1;
};

QString Problem(const QString &names)
{
    return QStringLiteral("infuzo: cannot open the display %1: is a desktop session running?").arg(names);
}

} // namespace

class TestDisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void displayFoundOrExplained_data();
    void displayFoundOrExplained();

private:
    QTemporaryDir runtime;
    std::unique_ptr<ListeningSocket> compositor;
};

void TestDisplayCheck::initTestCase()
{
    QVERIFY(runtime.isValid());
    compositor = std::make_unique<ListeningSocket>(runtime.filePath(QStringLiteral("wayland-live")));
    QVERIFY(compositor->listening);
    // A socket file nobody listens on any more, as a crashed compositor leaves.
    {
        ListeningSocket gone(runtime.filePath(QStringLiteral("wayland-gone")));
    }
    QVERIFY(QFile::exists(runtime.filePath(QStringLiteral("wayland-gone"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qunsetenv("WAYLAND_SOCKET");
}

void TestDisplayCheck::displayFoundOrExplained_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("waylandToChoose");

    const QStringList none;
    const QString noServer = QStringLiteral(":8791"); // a display number no test run serves

    QTest::newRow("nothing set") << none << unset << unset << unset
                                 << Problem("(neither DISPLAY nor WAYLAND_DISPLAY is set)") << false;
    QTest::newRow("DISPLAY garbage") << none << unset << "garbage" << unset << Problem("\"garbage\"")
                                     << false;
    QTest::newRow("DISPLAY without a server")
        << none << unset << noServer << unset << Problem("\":8791\"") << false;
    QTest::newRow("both set, neither answers")
        << none << unset << "garbage"
        << "wayland-gone" << Problem("\"garbage\" or \"wayland-gone\"") << false;
    QTest::newRow("only Wayland set, it answers") << none << unset << unset << "wayland-live"
                                                  << "" << true;
    QTest::newRow("X broken, Wayland answers") << none << unset << "garbage"
                                               << "wayland-live"
                                               << "" << true;
    QTest::newRow("Wayland by its path")
        << none << unset << unset << runtime.filePath("wayland-live") << "" << true;
    QTest::newRow("xcb chosen, X broken, Wayland answers")
        << none << "xcb"
        << "garbage"
        << "wayland-live" << Problem("\"garbage\"") << false;
    QTest::newRow("xcb chosen, DISPLAY unset")
        << none << "xcb" << unset << unset << Problem("(DISPLAY is not set)") << false;
    QTest::newRow("wayland chosen, default socket missing")
        << none << "wayland" << unset << unset << Problem("\"wayland-0\"") << false;
    QTest::newRow("wayland with options, it answers")
        << none << "wayland:some-option" << unset << "wayland-live"
        << "" << false;
    QTest::newRow("list falls back to offscreen") << none << "xcb;offscreen"
                                                  << "garbage" << unset << "" << false;
    QTest::newRow("offscreen needs no display") << none << "offscreen" << unset << unset << "" << false;
    QTest::newRow("-platform overrides the environment")
        << QStringList{"infuzo", "-platform", "offscreen"} << "xcb"
        << "garbage" << unset << "" << false;
    QTest::newRow("--platform=wayland") << QStringList{"infuzo", "--platform=wayland"} << unset << unset
                                        << "wayland-gone" << Problem("\"wayland-gone\"") << false;
    const QString platforms = Platform::AvailablePlatforms({}).join(", ");
    QTest::newRow("QT_QPA_PLATFORM names no platform")
        << none << "nosuchplatform" << noServer << unset
        << "infuzo: QT_QPA_PLATFORM=nosuchplatform names no platform here; the platforms are " + platforms
        << false;
    QTest::newRow("QT_QPA_PLATFORM of separators only")
        << none << ";" << noServer << unset
        << "infuzo: QT_QPA_PLATFORM=; names no platform here; the platforms are " + platforms << false;
    QTest::newRow("QT_QPA_PLATFORM list with one platform Qt has")
        << none << "nosuchplatform;offscreen" << unset << unset << "" << false;
    QTest::newRow("-platform, checked with the other options, before QT_QPA_PLATFORM")
        << QStringList{"infuzo", "-platform", "offscreen"} << "nosuchplatform" << unset << unset << ""
        << false;
    QTest::newRow("-display overrides DISPLAY") << QStringList{"infuzo", "-display", "garbage2"} << unset
                                                << "garbage" << unset << Problem("\"garbage2\"") << false;
}

void TestDisplayCheck::displayFoundOrExplained()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, problem);
    QFETCH(bool, waylandToChoose);

    SetOrUnset("QT_QPA_PLATFORM", platform);
    SetOrUnset("DISPLAY", display);
    SetOrUnset("WAYLAND_DISPLAY", wayland);
    if (arguments.isEmpty())
        arguments << QStringLiteral("infuzo");

    const Platform::DisplayCheck check = Platform::CheckDisplay(arguments);
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.waylandToChoose, waylandToChoose);
    // A question only: the platform is chosen by whoever asked.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qEnvironmentVariable("QT_QPA_PLATFORM") : unset,
             platform);
}

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
