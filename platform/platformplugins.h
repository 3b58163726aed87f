#pragma once
// The window-system platforms Qt can load, found before the application
// object exists: Qt ends the program with a core dump when the platform it is
// told to use is not there.

#include <QString>
#include <QStringList>

namespace Platform {

// The platforms Qt can load here, as -platform and QT_QPA_PLATFORM name them
// ("xcb", "wayland", "offscreen", ...), in lower case and sorted: those built
// into Qt and the platform plugins of `pluginPath` (-platformpluginpath; when
// empty, QT_QPA_PLATFORM_PLUGIN_PATH) and of the library paths. Qt keeps its
// own list private; it finds its plugins the same way, by the keys in their
// metadata. Only regular files are looked at, and none is loaded.
QStringList AvailablePlatforms(const QString &pluginPath);

// One platform of a choice, as Qt reads it.
struct PlatformEntry {
    QString name;        // in lower case
    QStringList options; // "fb=/dev/fb1", "nographicsmodeswitch", ...
};

// The platforms of a choice as -platform and QT_QPA_PLATFORM give it, in the
// order Qt tries them: a list separated by ';', each name with its options
// after ':', empty parts skipped (":xcb" is xcb), names in any case.
QList<PlatformEntry> PlatformEntries(const QString &choice);

// Whether Qt finds a platform for a choice (see PlatformEntries).
bool NamesAvailablePlatform(const QString &choice, const QStringList &available);

// What a platform needs to show the program's windows, as far as it can be
// told before Qt starts it.
enum class PlatformNeed {
    xServer,       // xcb: an X server with the screen and visual asked for
    waylandServer, // wayland, wayland-egl, ...: a Wayland compositor
    nothing,       // offscreen, minimal, vnc: no display server at all
    vulkanOnly,    // vkkhrdisplay: shows Vulkan windows only, never a widget
    startToTell,   // eglfs, linuxfb, minimalegl and any other: a device Qt
                   // looks for as it starts, failing with a fatal error
};
PlatformNeed NeedOf(const QString &name);

// The options of a platform entry that name a file Qt opens as it starts
// (linuxfb's fb= and tty=) must name a character device: a FIFO or a
// regular file there is no frame buffer or terminal. Empty when they do, or
// the line's text otherwise (without the program's name).
QString PlatformOptionProblem(const PlatformEntry &entry);

} // namespace Platform
