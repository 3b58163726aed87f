// A window whose title ticks selects no property changes, selects them again
// when it stops ticking, and still follows what the window manager does to
// it: minimised or restored from outside, the toolkit learns its state.
// Runs on a private X server with a window manager (tests/e2e/with-x).

#include "quietwindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t *ToolkitConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> Attributes(const QWidget &window)
{
    xcb_connection_t *connection = ToolkitConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    return {xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr),
            &std::free};
}

// The events the toolkit's own connection selects on the window.
std::uint32_t SelectedEvents(const QWidget &window)
{
    const auto attributes = Attributes(window);
    return attributes ? attributes->your_event_mask : 0;
}

bool HearsPropertyChanges(const QWidget &window)
{
    return SelectedEvents(window) & XCB_EVENT_MASK_PROPERTY_CHANGE;
}

bool Viewable(const QWidget &window)
{
    const auto attributes = Attributes(window);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Asks the window manager, as a taskbar or pager would, from a connection
// of another client.
void SendToWindowManager(const QWidget &window, const char *message, std::uint32_t first, std::uint32_t second)
{
    xcb_connection_t *pager = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(pager));
    const auto atom = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>(
        xcb_intern_atom_reply(pager, xcb_intern_atom(pager, false, std::strlen(message), message), nullptr),
        &std::free);
    QVERIFY(atom);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(pager)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom->atom;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    xcb_send_event(pager, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(pager);
    xcb_disconnect(pager);
}

void MinimiseFromOutside(const QWidget &window)
{
    constexpr std::uint32_t iconicState = 3;
    SendToWindowManager(window, "WM_CHANGE_STATE", iconicState, 0);
}

void RestoreFromOutside(const QWidget &window)
{
    constexpr std::uint32_t fromPager = 2;
    SendToWindowManager(window, "_NET_ACTIVE_WINDOW", fromPager, XCB_CURRENT_TIME);
}

// A window manager still busy with the window (managing it, minimising it)
// may drop a request: asks again until it is done, for up to 30 s (a loaded
// machine once took more than 10).
template <typename Request, typename Done>
bool AskUntil(Request request, Done done)
{
    for (int attempt = 0; attempt < 150; ++attempt) {
        request();
        if (QTest::qWaitFor(done, 200))
            return true;
    }
    return false;
}

} // namespace

class TestQuietWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tickingSelectsNoPropertyChanges();
    void stateFollowsTheWindowManager();
    void switchedOffLeavesTheToolkitsEvents();

private:
    std::unique_ptr<QWidget> window;
    Platform::QuietWindow *quiet = nullptr;
};

void TestQuietWindow::init()
{
    window = std::make_unique<QWidget>();
    window->resize(200, 100);
    window->setWindowTitle(QStringLiteral("quiet"));
    quiet = new Platform::QuietWindow(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestQuietWindow::cleanup()
{
    window.reset(); // takes the quiet window with it
}

void TestQuietWindow::tickingSelectsNoPropertyChanges()
{
    const std::uint32_t toolkitEvents = SelectedEvents(*window);
    QVERIFY(toolkitEvents & XCB_EVENT_MASK_PROPERTY_CHANGE);

    quiet->setTitleTicking(true);
    QCOMPARE(SelectedEvents(*window), toolkitEvents & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE});
    window->setWindowTitle(QStringLiteral("quiet - [00:59]"));
    QVERIFY(!HearsPropertyChanges(*window));

    quiet->setTitleTicking(false);
    QCOMPARE(SelectedEvents(*window), toolkitEvents);
}

// Minimised from outside, the window hears again until its next title, long
// enough for the toolkit to see the window manager's answer; restored from
// outside, the toolkit reads the state it missed, and the program can
// minimise the window again.
void TestQuietWindow::stateFollowsTheWindowManager()
{
    quiet->setTitleTicking(true);

    QVERIFY(AskUntil([this] { MinimiseFromOutside(*window); }, [this] { return !Viewable(*window); }));
    QTRY_VERIFY(window->isMinimized());
    QVERIFY(HearsPropertyChanges(*window));
    window->setWindowTitle(QStringLiteral("quiet - [00:58]"));
    QVERIFY(!HearsPropertyChanges(*window));

    QVERIFY(AskUntil([this] { RestoreFromOutside(*window); }, [this] { return Viewable(*window); }));
    QTRY_VERIFY(!window->isMinimized());
    window->setWindowTitle(QStringLiteral("quiet - [00:57]"));
    QVERIFY(!HearsPropertyChanges(*window));

    window->showMinimized();
    QTRY_VERIFY(!Viewable(*window));
}

// INFUZO_NO_WORKAROUNDS=1: the window keeps the events Qt chose for it.
void TestQuietWindow::switchedOffLeavesTheToolkitsEvents()
{
    window.reset();
    qputenv("INFUZO_NO_WORKAROUNDS", "1");
    init();
    qunsetenv("INFUZO_NO_WORKAROUNDS");
    const std::uint32_t toolkitEvents = SelectedEvents(*window);

    quiet->setTitleTicking(true);
    window->setWindowTitle(QStringLiteral("quiet - [00:59]"));
    QCOMPARE(SelectedEvents(*window), toolkitEvents);
    QVERIFY(HearsPropertyChanges(*window));
}

QTEST_MAIN(TestQuietWindow)
#include "tst_quietwindow.moc"
