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

// Whether Qt finds a platform for a choice as -platform and QT_QPA_PLATFORM
// give it: a list separated by ';', each name with its options after ':',
// which Qt tries in turn, names in any case.
bool NamesAvailablePlatform(const QString &choice, const QStringList &available);

} // namespace Platform
