// The check for a usable display before the application object exists:
// which display each combination of command line and environment asks for,
// the line the user gets when none answers, and Wayland to choose when only a
// Wayland compositor answers. A listening socket stands in for the
// compositor; a test run on a desktop still finds no X server at the names
// used here. The screens and visuals of an X server are checked against a
// real one (xServerChecks, run on a private Xvfb; skipped without DISPLAY).

#include "displaycheck.h"
#include "platformplugins.h"

#include "environmentrows.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <optional>
#include <set>

namespace {

// A Unix socket that accepts connections, as a compositor's does.
class ListeningSocket
{
public:
    // Binds and listens on the path but never accepts. A client's connect still succeeds, because
    // the kernel queues it in the backlog, and that is enough for a check that asks whether a
    // compositor answers.
    explicit ListeningSocket(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        // The braces zero the whole address, so the byte after the copied name ends it as a C
        // string.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The steps run left to right and stop at the first failure, so a failed socket call is
        // never passed on to bind. A constructor cannot return false, so callers have to test this
        // flag before relying on the socket.
        listening = fd >= 0 &&
                    ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                    ::listen(fd, 4) == 0;
    }
    // Closing the descriptor does not remove the socket file from its folder. initTestCase relies
    // on that to get a name that exists but refuses connections.
    ~ListeningSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would hold the same descriptor and close it a second time.
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    bool listening = false;

private:
    int fd = -1;
};

// Builds the expected line for displays that did not answer. The caller supplies the quotes or
// brackets as part of names, since a row may need one quoted name, two joined by "or", or a remark
// in brackets.
QString Problem(const QString &names)
{
    return QStringLiteral("infuzo: cannot open the display %1: is a desktop session running?").arg(names);
}

// The options of a row: "-platform NAME" or "-display NAME", or none.
Platform::DisplayOptions Options(const QStringList &arguments)
{
    Platform::DisplayOptions options;
    // Reads the list in pairs. With {"-platform", "xcb"} the loop runs once, for i = 0; an empty
    // list, or a last option without its value, fails the bound and sets nothing.
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == u"-platform")
            options.platform = arguments[i + 1];
        else if (arguments[i] == u"-display")
            options.display = arguments[i + 1];
    }
    return options;
}

// What a live X server offers on its first screen.
struct XServer {
    int screens = 0;
    // Visual ids gathered over all depths of the screen, so a lookup here tells whether the screen
    // has the visual at any depth.
    std::set<std::uint32_t> visuals;
    std::uint32_t rootVisual = 0;
};

// Connects to the named server and copies out what the tests compare against. The result is empty
// when no connection could be made, which xServerChecks_data uses to skip and xServerChecks treats
// as a failure.
std::optional<XServer> AskServer(const QByteArray &name)
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(name.constData(), &screen);
    std::optional<XServer> server;
    if (!xcb_connection_has_error(connection)) {
        // The setup data and the iterators over it belong to the connection, so everything needed
        // is copied into server before the disconnect below.
        const xcb_setup_t *setup = xcb_get_setup(connection);
        server = XServer{xcb_setup_roots_length(setup), {}, 0};
        const xcb_screen_t *root = xcb_setup_roots_iterator(setup).data;
        server->rootVisual = root->root_visual;
        // In these xcb iterators rem counts the items left, data points at the current one and the
        // next function advances both. The outer loop walks the depths, the inner one the visuals
        // of each depth.
        for (auto depth = xcb_screen_allowed_depths_iterator(root); depth.rem; xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                server->visuals.insert(visual.data->visual_id);
    }
    // Needed on the failure path too: xcb_connect returns an object even when it cannot connect,
    // and that object has to be released.
    xcb_disconnect(connection);
    return server;
}

} // namespace

// initTestCase prepares one folder of sockets that the rows then refer to by name. Each test
// function turns a row into environment variables and options, calls Platform::CheckDisplay and
// compares the three results. The environment belongs to the whole process, so each row sets again
// the variables it depends on.
class TestDisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void displayFoundOrExplained_data();
    void displayFoundOrExplained();
    void xServerChecks_data();
    void xServerChecks();

private:
    // Declared before compositor, so it is destroyed after it: the listening socket is closed
    // before its folder is removed.
    QTemporaryDir runtime;
    std::unique_ptr<ListeningSocket> compositor;
};

// Qt Test runs this once before the data functions, which already need the folder's path and the
// compositor's socket for their rows.
void TestDisplayCheck::initTestCase()
{
    QVERIFY(runtime.isValid());
    compositor = std::make_unique<ListeningSocket>(runtime.filePath(QStringLiteral("wayland-live")));
    QVERIFY(compositor->listening);
    // A socket file nobody listens on any more, as a crashed compositor leaves.
    {
        // The object dies at the end of this block, which closes the socket and leaves its file
        // behind.
        ListeningSocket gone(runtime.filePath(QStringLiteral("wayland-gone")));
    }
    QVERIFY(QFile::exists(runtime.filePath(QStringLiteral("wayland-gone"))));
    // The row that gives linuxfb a FIFO as its frame buffer needs one to exist at this path.
    QVERIFY(::mkfifo(QFile::encodeName(runtime.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    // A Wayland display name without a leading slash is looked up in this folder, so
    // "wayland-live" in a row means the socket made above, and a desktop's own compositor stays
    // out of reach.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // libwayland prefers an already connected descriptor named by this variable to
    // WAYLAND_DISPLAY, so an inherited one would bypass the names in the rows.
    qunsetenv("WAYLAND_SOCKET");
}

// Each row gives the command line, three environment variables and the expected answer. An empty
// problem means the program may go on. The last column is true where no platform was asked for and
// Wayland is the one that answers.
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
    // The same environment as the row "X broken, Wayland answers", but with xcb asked for by name.
    // The live compositor must then neither rescue the start nor appear in the message.
    QTest::newRow("xcb chosen, X broken, Wayland answers")
        << none << "xcb"
        << "garbage"
        << "wayland-live" << Problem("\"garbage\"") << false;
    QTest::newRow("xcb chosen, DISPLAY unset")
        << none << "xcb" << unset << unset << Problem("(DISPLAY is not set)") << false;
    // With WAYLAND_DISPLAY unset the default name wayland-0 applies, and initTestCase makes no
    // socket of that name.
    QTest::newRow("wayland chosen, default socket missing")
        << none << "wayland" << unset << unset << Problem("\"wayland-0\"") << false;
    // The part after the colon must not hide the platform's name. Nothing is left to choose, as
    // the environment already names Wayland, so the last column is false although the compositor
    // answers.
    QTest::newRow("wayland with options, it answers")
        << none << "wayland:some-option" << unset << "wayland-live"
        << "" << false;
    QTest::newRow("list falls back to offscreen") << none << "xcb;offscreen"
                                                  << "garbage" << unset << "" << false;
    QTest::newRow("offscreen needs no display") << none << "offscreen" << unset << unset << "" << false;
    // The names of a platform list as Qt reads them: in any case, empty parts skipped.
    QTest::newRow("-platform in capitals") << QStringList{"-platform", "XCB"} << unset << "garbage" << unset
                                           << Problem("\"garbage\"") << false;
    QTest::newRow("-platform after an empty part") << QStringList{"-platform", ":xcb"} << unset << unset
                                                   << unset << Problem("(DISPLAY is not set)") << false;
    QTest::newRow("QT_QPA_PLATFORM in capitals") << none << "Wayland" << unset << "wayland-gone"
                                                 << Problem("\"wayland-gone\"") << false;
    QTest::newRow("wayland-egl answers") << QStringList{"-platform", "wayland-egl"} << unset << unset
                                         << "wayland-live" << "" << false;
    QTest::newRow("a name Qt lacks is passed over")
        << QStringList{"-platform", "nosuchplatform;xcb"} << unset << "garbage" << unset
        << Problem("\"garbage\"") << false;
    QTest::newRow("X and Wayland both tried")
        << QStringList{"-platform", "xcb;wayland"} << unset << "garbage" << "wayland-gone"
        << Problem("\"garbage\" or \"wayland-gone\"") << false;
    // Platforms without a display server, and those that find their device
    // as they start, where Qt stays with them.
    QTest::newRow("minimal") << QStringList{"-platform", "minimal"} << unset << unset << unset << "" << false;
    QTest::newRow("vnc") << QStringList{"-platform", "VNC:size=80x60"} << unset << unset << unset << ""
                         << false;
    QTest::newRow("eglfs is started to tell") << QStringList{"-platform", "eglfs"} << unset << unset << unset
                                              << "" << false;
    QTest::newRow("linuxfb ends a list with X behind it")
        << QStringList{"-platform", "linuxfb;xcb"} << unset << "garbage" << unset << "" << false;
    // The list depends on the Qt installation, so the expected texts are built from it, and the
    // vkkhrdisplay row exists only where that platform does.
    const QString platforms = Platform::AvailablePlatforms({}).join(", ");
    if (platforms.contains("vkkhrdisplay")) {
        QTest::newRow("vkkhrdisplay shows no widgets")
            << QStringList{"-platform", "vkkhrdisplay"} << unset << unset << unset
            << "infuzo: the platform \"vkkhrdisplay\" shows Vulkan windows only, not this program's; the "
               "platforms are " +
                   platforms
            << false;
    }
    QTest::newRow("QT_QPA_PLATFORM with a FIFO for linuxfb")
        << none << "linuxfb:fb=" + runtime.filePath("fifo") << unset << unset
        << "infuzo: QT_QPA_PLATFORM=linuxfb:fb=" + runtime.filePath("fifo") + ": linuxfb's fb '" +
               runtime.filePath("fifo") + "': a FIFO, socket or block device; fb= names a frame buffer device"
        << false;
    // If the environment won here, xcb with the display "garbage" would give a problem, so the
    // empty one shows that the option came first.
    QTest::newRow("-platform overrides the environment")
        << QStringList{"-platform", "offscreen"} << "xcb"
        << "garbage" << unset << "" << false;
    // The display would fail as well, but the expected line speaks of the platform's name alone: a
    // list without one known name is reported before a display is tried.
    QTest::newRow("QT_QPA_PLATFORM names no platform")
        << none << "nosuchplatform" << noServer << unset
        << "infuzo: QT_QPA_PLATFORM=nosuchplatform names no platform here; the platforms are " + platforms
        << false;
    QTest::newRow("QT_QPA_PLATFORM of separators only")
        << none << ";" << noServer << unset
        << "infuzo: QT_QPA_PLATFORM=; names no platform here; the platforms are " + platforms << false;
    QTest::newRow("QT_QPA_PLATFORM list with one platform Qt has")
        << none << "nosuchplatform;offscreen" << unset << unset << "" << false;
    // Compare "QT_QPA_PLATFORM names no platform", where the same name is an error: with -platform
    // given, the variable's value no longer matters.
    QTest::newRow("-platform, checked with the other options, before QT_QPA_PLATFORM")
        << QStringList{"-platform", "offscreen"} << "nosuchplatform" << unset << unset << ""
        << false;
    QTest::newRow("-display overrides DISPLAY") << QStringList{"-display", "garbage2"} << unset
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

    // All three variables are set or removed in each row, so nothing carries over from the row
    // before.
    SetOrUnset("QT_QPA_PLATFORM", platform);
    SetOrUnset("DISPLAY", display);
    SetOrUnset("WAYLAND_DISPLAY", wayland);

    const Platform::DisplayCheck check = Platform::CheckDisplay(Options(arguments));
    QCOMPARE(check.problem, problem);
    // False in this whole table, even for unknown platform names; the rows where it is true are in
    // xServerChecks_data.
    QCOMPARE(check.badValue, false);
    QCOMPARE(check.waylandToChoose, waylandToChoose);
    // A question only: the platform is chosen by whoever asked.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qEnvironmentVariable("QT_QPA_PLATFORM") : unset,
             platform);
}

// A screen the X server lacks is passed over as Qt passes it over, and a
// visual it lacks, on which Qt would crash, is a bad value; neither matters
// where another platform comes first.
void TestDisplayCheck::xServerChecks_data()
{
    // Skipping in a data function skips the whole test function, so xServerChecks can expect a
    // server that answered here.
    if (!AskServer(qgetenv("DISPLAY")))
        QSKIP("no X server at DISPLAY: run on a private one through tests/e2e/with-x");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");  // -display; "live" is the server's own name
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("visual"); // -visual: "root", "missing", a number, or none
    QTest::addColumn<QString>("problem"); // the line's start
    QTest::addColumn<bool>("badValue");
    QTest::addColumn<bool>("waylandToChoose");

    // Only the start of the line is given, because the number of screens that follows depends on
    // the server. "live" is a placeholder that xServerChecks replaces in both the display and this
    // text.
    const QString screenless = QStringLiteral("infuzo: cannot open the display \"live.7\": its X server has only");
    QTest::newRow("the server as it is") << unset << "live" << unset << "" << "" << false << false;
    QTest::newRow("a screen it lacks") << unset << "live.7" << unset << "" << screenless << false << false;
    QTest::newRow("a screen it lacks, xcb chosen") << "xcb" << "live.7" << unset << "" << screenless << false
                                                   << false;
    // A missing screen counts as a display that does not answer, so Wayland is offered just as it
    // is for a broken DISPLAY.
    QTest::newRow("a screen it lacks, Wayland answers")
        << unset << "live.7" << "wayland-live" << "" << "" << false << true;
    QTest::newRow("a screen it lacks, then offscreen")
        << "xcb;offscreen" << "live.7" << unset << "" << "" << false << false;
    QTest::newRow("its root visual") << unset << "live" << unset << "root" << "" << false << false;
    QTest::newRow("a visual it lacks") << unset << "live" << unset << "missing" << "infuzo: -visual 0x"
                                       << true << false;
    QTest::newRow("a visual it lacks, xcb after a name Qt lacks")
        << "nosuchplatform;XCB" << "live" << unset << "missing" << "infuzo: -visual 0x" << true << false;
    // The space after 0x0 makes the prefix match the id 0 alone, not a longer number that begins
    // with the same digit.
    QTest::newRow("visual 0, which no server has") << unset << "live" << unset << "0" << "infuzo: -visual 0x0 "
                                                   << true << false;
    // 4294967295 is 0xFFFFFFFF, the largest value a 32-bit visual id can hold. It must pass as if
    // no visual had been asked for.
    QTest::newRow("Qt's own none") << unset << "live" << unset << "4294967295" << "" << false << false;
    QTest::newRow("a visual it lacks, offscreen chosen")
        << "offscreen" << "live" << unset << "missing" << "" << false << false;
    QTest::newRow("a visual it lacks, Wayland first")
        << "wayland;xcb" << "live" << "wayland-live" << "missing" << "" << false << false;
}

void TestDisplayCheck::xServerChecks()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, visual);
    QFETCH(QString, problem);
    QFETCH(bool, badValue);
    QFETCH(bool, waylandToChoose);

    // Read before DISPLAY is removed below; it is both the name to connect to and the value to put
    // back.
    const QString live = qEnvironmentVariable("DISPLAY");
    const std::optional<XServer> server = AskServer(live.toLocal8Bit());
    QVERIFY(server);
    // Names of the live server in the rows, and a screen it lacks.
    const QString serverName = live.section(u'.', 0, 0);
    // Screens are numbered from 0, so a server with fewer than 7 of them cannot have the screen 7
    // that the rows use as the missing one.
    QVERIFY2(server->screens < 7, "the server has a screen 7");
    // With DISPLAY at ":99.0", serverName is ":99": the display "live" becomes ":99", "live.7"
    // becomes ":99.7", and the expected text then quotes ":99.7".
    display.replace(QStringLiteral("live"), serverName);
    problem.replace(QStringLiteral("\"live.7\""), QLatin1Char('"') + serverName + QStringLiteral(".7\""));

    Platform::DisplayOptions options;
    options.display = display;
    if (visual == u"root") {
        options.visual = server->rootVisual;
    } else if (visual == u"missing") {
        // Finds the smallest id from 1 upwards that the screen lacks: 1 if its visuals start at
        // 0x21, or 3 if it has 1 and 2. Zero is left out because it has a row of its own.
        std::uint32_t id = 1;
        while (server->visuals.count(id))
            ++id;
        options.visual = id;
    } else if (!visual.isEmpty()) {
        options.visual = visual.toUInt();
    }
    SetOrUnset("QT_QPA_PLATFORM", platform);
    // With the variable gone, the server's name can reach the check through options.display alone.
    qunsetenv("DISPLAY");
    SetOrUnset("WAYLAND_DISPLAY", wayland);

    const Platform::DisplayCheck check = Platform::CheckDisplay(options);
    // Put back before the first comparison, because a failing QVERIFY returns from the function at
    // once and the next row would then find no DISPLAY to connect to.
    qputenv("DISPLAY", live.toLocal8Bit());
    // Each string starts with the empty string, so a plain prefix test would accept any message in
    // the rows that expect none; those are checked for emptiness instead.
    QVERIFY2(problem.isEmpty() ? check.problem.isEmpty() : check.problem.startsWith(problem),
             qPrintable(check.problem));
    QVERIFY(!check.problem.contains(u'\n'));
    QCOMPARE(check.badValue, badValue);
    QCOMPARE(check.waylandToChoose, waylandToChoose);
    // The root visual is looked for in hexadecimal, as in the message: an id of 33 has to appear
    // as 0x21.
    if (badValue) // the line lists what the server has
        QVERIFY2(check.problem.contains(QStringLiteral("0x%1").arg(server->rootVisual, 0, 16)),
                 qPrintable(check.problem));
}

// The guiless main creates a QCoreApplication, which loads no platform plugin, so the test itself
// starts without a display and under whatever the rows put into QT_QPA_PLATFORM.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
