#include "displaycheck.h"

#include "platformplugins.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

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

// The value of a Qt option given as "-name value", "--name value" or "-name=value".
QString OptionValue(const QStringList &arguments, const QString &name)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1Char('-') + name && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(QLatin1Char('-') + name + QLatin1Char('=')))
            return argument.section(QLatin1Char('='), 1);
    }
    return {};
}

bool XDisplayAnswers(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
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

} // namespace

DisplayCheck CheckDisplay(const QStringList &arguments)
{
    QString platform = OptionValue(arguments, QStringLiteral("platform"));
    if (platform.isEmpty()) {
        // The command line's -platform is checked with the other options.
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (!platform.isEmpty()) {
            const QStringList available =
                AvailablePlatforms(OptionValue(arguments, QStringLiteral("platformpluginpath")));
            if (!NamesAvailablePlatform(platform, available))
                return {
                    QStringLiteral("infuzo: QT_QPA_PLATFORM=%1 names no platform here; the platforms are %2")
                        .arg(platform, available.join(QLatin1String(", ")))};
        }
    }
    QString xName = OptionValue(arguments, QStringLiteral("display"));
    if (xName.isEmpty())
        xName = qEnvironmentVariable("DISPLAY");
    const QString waylandName = qEnvironmentVariable("WAYLAND_DISPLAY");

    if (platform.isEmpty()) {
        if (XDisplayAnswers(QFile::encodeName(xName)))
            return {};
        if (!waylandName.isEmpty() && WaylandDisplayAnswers(waylandName))
            return {QString(), true};
        QStringList tried;
        if (!xName.isEmpty())
            tried << Quoted(xName);
        if (!waylandName.isEmpty())
            tried << Quoted(waylandName);
        return {ProblemLine(tried.isEmpty() ? QStringLiteral("(neither DISPLAY nor WAYLAND_DISPLAY is set)")
                                            : tried.join(QLatin1String(" or ")))};
    }

    // Qt tries the platforms of a list in order, each with its options after ':'.
    QStringList tried;
    for (const QString &entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name == QLatin1String("xcb")) {
            if (XDisplayAnswers(QFile::encodeName(xName)))
                return {};
            tried << (xName.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : Quoted(xName));
        } else if (name.startsWith(QLatin1String("wayland"))) {
            const QString socket = waylandName.isEmpty() ? QStringLiteral("wayland-0") : waylandName;
            if (WaylandDisplayAnswers(socket))
                return {};
            tried << Quoted(socket);
        } else {
            return {}; // no display server to look for
        }
    }
    return {tried.isEmpty() ? QString() : ProblemLine(tried.join(QLatin1String(" or ")))};
}
#else
DisplayCheck CheckDisplay(const QStringList &)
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

bool DisplayUsable(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const DisplayCheck check = CheckDisplay(arguments);
    if (!check.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", check.problem.toLocal8Bit().constData());
        return false;
    }
    if (check.waylandToChoose)
        ChooseWaylandPlatform();
    return true;
}

} // namespace Platform
