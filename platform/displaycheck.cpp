#include "displaycheck.h"

#include "platformplugins.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#define INFUZO_CHECK_DISPLAY 1
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace Platform {

#if defined(INFUZO_CHECK_DISPLAY)
namespace {

// What an X server said to the screen and visual asked for.
struct XServerAnswer {
    enum class State { usable, unreachable, noScreen, noVisual } state = State::unreachable;
    QString detail; // for noScreen and noVisual: what the server has instead
};

// The connection of one check, closed again at the end of it.
class XConnection
{
public:
    XConnection(const QByteArray &name, int *screen) : connection(xcb_connect(name.constData(), screen)) {}
    ~XConnection() { xcb_disconnect(connection); }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    int error() const { return xcb_connection_has_error(connection); }
    const xcb_setup_t *setup() const { return xcb_get_setup(connection); }

private:
    xcb_connection_t *connection;
};

QString Hex(std::uint32_t id)
{
    return QStringLiteral("0x") + QString::number(id, 16);
}

// The ids as runs of consecutive ones: "0x21 to 0x22, 0x389".
QString IdRuns(std::vector<std::uint32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    QStringList runs;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t last = i;
        while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1)
            ++last;
        runs << (last == i ? Hex(ids[i]) : Hex(ids[i]) + QStringLiteral(" to ") + Hex(ids[last]));
        i = last + 1;
    }
    return runs.join(QLatin1String(", "));
}

// The visuals of one screen, as Qt's X11 platform collects them: those of
// each depth the screen allows.
std::vector<std::uint32_t> VisualsOf(const xcb_screen_t *screen)
{
    std::vector<std::uint32_t> ids;
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem;
         xcb_depth_next(&depth)) {
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual))
            ids.push_back(visual.data->visual_id);
    }
    return ids;
}

// The screens of the server, counted on a connection that asks for none.
int ScreenCount(const QByteArray &name)
{
    const XConnection connection(name, nullptr);
    return connection.error() ? 0 : xcb_setup_roots_length(connection.setup());
}

// Connects as Qt's X11 platform does, which gives up on a screen the server
// lacks, and crashes on a visual it lacks (no visual id is the id ~0).
XServerAnswer AskXServer(const QByteArray &name, std::optional<std::uint32_t> visual)
{
    if (name.isEmpty())
        return {};
    int screenNumber = 0;
    const XConnection connection(name, &screenNumber);
    if (connection.error() == XCB_CONN_CLOSED_INVALID_SCREEN) {
        const int screens = ScreenCount(name);
        return {XServerAnswer::State::noScreen,
                screens <= 1 ? QStringLiteral("only screen 0")
                             : QStringLiteral("only screens 0 to %1").arg(screens - 1)};
    }
    if (connection.error())
        return {};
    if (!visual || *visual == std::numeric_limits<std::uint32_t>::max())
        return {XServerAnswer::State::usable, {}};
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(connection.setup());
    for (int i = 0; i < screenNumber && screen.rem; ++i)
        xcb_screen_next(&screen);
    if (!screen.rem)
        return {XServerAnswer::State::noScreen, {}};
    const std::vector<std::uint32_t> visuals = VisualsOf(screen.data);
    if (std::find(visuals.begin(), visuals.end(), *visual) != visuals.end())
        return {XServerAnswer::State::usable, {}};
    return {XServerAnswer::State::noVisual, IdRuns(visuals)};
}

// The socket of a Wayland display as the client library finds it: a path,
// or a name in XDG_RUNTIME_DIR.
QString WaylandSocketPath(const QString &name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
}

bool WaylandDisplayAnswers(const QString &name)
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true; // an open connection handed down by the compositor
    const QByteArray path = QFile::encodeName(WaylandSocketPath(name));
    sockaddr_un address{};
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString ProblemLine(const QString &what)
{
    return QStringLiteral("infuzo: cannot open the display %1: is a desktop session running?").arg(what);
}

// The displays a check tried in vain, and the line that says so.
class Tried
{
public:
    // A server that does not answer.
    void add(const QString &what) { names << what; }
    // An X server without the screen asked for: said in its own words, if
    // nothing else answers either.
    void addNoScreen(const QString &name, const QString &detail)
    {
        names << Quoted(name);
        if (screenLine.isEmpty())
            screenLine = QStringLiteral("infuzo: cannot open the display %1: its X server has %2")
                             .arg(Quoted(name), detail);
    }
    bool isEmpty() const { return names.isEmpty(); }
    QString line() const
    {
        if (!screenLine.isEmpty() && names.size() == 1)
            return screenLine;
        return ProblemLine(names.join(QLatin1String(" or ")));
    }

private:
    QStringList names;
    QString screenLine;
};

// A visual the X server lacks: Qt would crash on it.
DisplayCheck NoVisual(std::uint32_t visual, const QString &xName, const QString &visuals)
{
    return {QStringLiteral("infuzo: -visual %1 is no visual of the display %2; its visuals are %3")
                .arg(Hex(visual), Quoted(xName), visuals),
            true, false};
}

// QT_QPA_PLATFORM names no platform Qt has, or a file for one that is not
// what the platform opens; nothing when it is fine.
std::optional<DisplayCheck> EnvironmentPlatformProblem(const QString &choice, const QStringList &available)
{
    if (!NamesAvailablePlatform(choice, available))
        return DisplayCheck{
            QStringLiteral("infuzo: QT_QPA_PLATFORM=%1 names no platform here; the platforms are %2")
                .arg(choice, available.join(QLatin1String(", ")))};
    for (const PlatformEntry &entry : PlatformEntries(choice)) {
        const QString problem = PlatformOptionProblem(entry);
        if (!problem.isEmpty())
            return DisplayCheck{QStringLiteral("infuzo: QT_QPA_PLATFORM=%1: %2").arg(choice, problem)};
    }
    return std::nullopt;
}

} // namespace

DisplayCheck CheckDisplay(const DisplayOptions &options)
{
    QString choice = options.platform.value_or(QString());
    const QStringList available = AvailablePlatforms(options.pluginPath);
    if (!options.platform) {
        // The command line's -platform is checked with the other options.
        choice = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (!choice.isEmpty())
            if (const std::optional<DisplayCheck> problem = EnvironmentPlatformProblem(choice, available))
                return *problem;
    }
    const QString xName = options.display.isEmpty() ? qEnvironmentVariable("DISPLAY") : options.display;
    const QString waylandName = qEnvironmentVariable("WAYLAND_DISPLAY");
    Tried tried;

    if (choice.isEmpty()) {
        const XServerAnswer x = AskXServer(QFile::encodeName(xName), options.visual);
        if (x.state == XServerAnswer::State::usable)
            return {};
        if (x.state == XServerAnswer::State::noVisual)
            return NoVisual(*options.visual, xName, x.detail);
        if (!waylandName.isEmpty() && WaylandDisplayAnswers(waylandName))
            return {QString(), false, true};
        if (x.state == XServerAnswer::State::noScreen)
            tried.addNoScreen(xName, x.detail);
        else if (!xName.isEmpty())
            tried.add(Quoted(xName));
        if (!waylandName.isEmpty())
            tried.add(Quoted(waylandName));
        if (tried.isEmpty())
            tried.add(QStringLiteral("(neither DISPLAY nor WAYLAND_DISPLAY is set)"));
        return {tried.line()};
    }

    // Qt tries the platforms of a list in order, passing over names it does
    // not have and the X11 and Wayland platforms when their server does not
    // answer; any other platform it starts, and it stays with that one.
    for (const PlatformEntry &entry : PlatformEntries(choice)) {
        if (!available.contains(entry.name))
            continue;
        switch (NeedOf(entry.name)) {
        case PlatformNeed::xServer: {
            const XServerAnswer x = AskXServer(QFile::encodeName(xName), options.visual);
            if (x.state == XServerAnswer::State::usable)
                return {};
            if (x.state == XServerAnswer::State::noVisual)
                return NoVisual(*options.visual, xName, x.detail);
            if (x.state == XServerAnswer::State::noScreen)
                tried.addNoScreen(xName, x.detail);
            else
                tried.add(xName.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : Quoted(xName));
            break;
        }
        case PlatformNeed::waylandServer: {
            const QString socket = waylandName.isEmpty() ? QStringLiteral("wayland-0") : waylandName;
            if (WaylandDisplayAnswers(socket))
                return {};
            tried.add(Quoted(socket));
            break;
        }
        case PlatformNeed::vulkanOnly:
            return {QStringLiteral("infuzo: the platform \"%1\" shows Vulkan windows only, not this program's; "
                                   "the platforms are %2")
                        .arg(entry.name, available.join(QLatin1String(", ")))};
        case PlatformNeed::nothing:
        case PlatformNeed::startToTell:
            return {};
        }
    }
    return {tried.isEmpty() ? QString() : tried.line()};
}
#else
DisplayCheck CheckDisplay(const DisplayOptions &)
{
    return {};
}
#endif

// Unless told otherwise, Qt goes for its X11 platform, which aborts without
// an X server.
void ChooseWaylandPlatform()
{
    qputenv("QT_QPA_PLATFORM", "wayland");
}

int CheckDisplayForStart(const DisplayOptions &options)
{
    const DisplayCheck check = CheckDisplay(options);
    if (!check.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", check.problem.toLocal8Bit().constData());
        return check.badValue ? 2 : 1;
    }
    if (check.waylandToChoose)
        ChooseWaylandPlatform();
    return 0;
}

} // namespace Platform
