#include "launcherprogress.h"

#include <QLoggingCategory>

#include <algorithm>

#ifdef INFUZO_HAVE_LIBDBUS
#include <dbus/dbus.h>
#endif

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcLauncher, "infuzo.launcher", QtWarningMsg)

#ifdef INFUZO_HAVE_LIBDBUS
// Docks listen to the signal from any sender and path.
constexpr char objectPath[] = "/example/infuzo/Infuzo";
constexpr char interface[] = "com.canonical.Unity.LauncherEntry";

template <typename Value>
void AppendProperty(DBusMessageIter *properties, const char *name, int type, const char *signature,
                    Value value)
{
    DBusMessageIter entry;
    DBusMessageIter variant;
    dbus_message_iter_open_container(properties, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(properties, &entry);
}
#endif

} // namespace

void LauncherProgress::CloseBus::operator()(DBusConnection *connection) const
{
#ifdef INFUZO_HAVE_LIBDBUS
    dbus_connection_flush(connection); // the last signal, hidden, before the program goes
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
#else
    Q_UNUSED(connection)
#endif
}

LauncherProgress::LauncherProgress(const QString &desktopFileId)
    : appUri(QByteArrayLiteral("application://") + desktopFileId.toUtf8() + QByteArrayLiteral(".desktop"))
{
}

LauncherProgress::~LauncherProgress()
{
    hide();
}

void LauncherProgress::show(double elapsedPart)
{
    const double part = std::clamp(elapsedPart, 0.0, 1.0);
    if (shown && part == shownPart)
        return;
    if (!busAvailable())
        return;
    send(part, true);
    shown = true;
    shownPart = part;
}

void LauncherProgress::hide()
{
    if (!shown)
        return;
    send(0.0, false);
    shown = false;
}

// Update(s app_uri, a{sv} properties). The message is written at once when
// the socket takes it, and otherwise with the next one or the final flush.
void LauncherProgress::send(double progress, bool visible)
{
#ifdef INFUZO_HAVE_LIBDBUS
    DBusMessage *update = dbus_message_new_signal(objectPath, interface, "Update");
    if (!update)
        return;
    DBusMessageIter arguments;
    DBusMessageIter properties;
    const char *uri = appUri.constData();
    dbus_message_iter_init_append(update, &arguments);
    dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &uri);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &properties);
    AppendProperty(&properties, "progress", DBUS_TYPE_DOUBLE, DBUS_TYPE_DOUBLE_AS_STRING, progress);
    AppendProperty(&properties, "progress-visible", DBUS_TYPE_BOOLEAN, DBUS_TYPE_BOOLEAN_AS_STRING,
                   dbus_bool_t{visible});
    dbus_message_iter_close_container(&arguments, &properties);
    dbus_connection_send(bus.get(), update, nullptr);
    dbus_message_unref(update);
#else
    Q_UNUSED(progress)
    Q_UNUSED(visible)
#endif
}

// Connected at the first show: a bus that is not there then is not looked for
// again each second.
bool LauncherProgress::busAvailable()
{
    if (busChecked)
        return bool(bus);
    busChecked = true;
#ifdef INFUZO_HAVE_LIBDBUS
    DBusError error;
    dbus_error_init(&error);
    bus.reset(dbus_bus_get_private(DBUS_BUS_SESSION, &error));
    if (bus) {
        // Nothing is read from this connection, so a lost bus ends nothing.
        dbus_connection_set_exit_on_disconnect(bus.get(), false);
        return true;
    }
    qCWarning(lcLauncher, "no progress on the launcher: no session bus (%s)", error.message);
    dbus_error_free(&error);
#else
    qCWarning(lcLauncher, "no progress on the launcher: no session bus on this system");
#endif
    return false;
}

} // namespace Platform
