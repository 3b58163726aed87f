#pragma once
// The countdown's progress on the program's launcher or taskbar entry, where
// the desktop shows one: Plasma's task manager and the docks of GNOME take
// it from the com.canonical.Unity.LauncherEntry signal on the session bus,
// and match it to the entry by the program's desktop file.
//
// The bar fills as time passes: the progress sent is the part of the
// countdown gone, 0 at the start and near 1 at its end, as docks draw it.
// Only changes are sent, without waiting for anything. Without a session bus
// nothing is sent, and one line in the log (category "infuzo.launcher") says
// so.
//
// The signal goes out through a bus connection of its own, written from the
// calling thread. Through Qt's D-Bus module each signal would wake Qt's D-Bus
// thread, twice a second more than the countdown's own wake-up
// (bench/footprint, counting).

#include <QString>

#include <memory>

struct DBusConnection;

namespace Platform {

class LauncherProgress
{
public:
    // The desktop file's id, "example.infuzo.Infuzo" (without ".desktop").
    explicit LauncherProgress(const QString &desktopFileId);
    // Hides a bar still shown, as the program ends mid-countdown.
    ~LauncherProgress();
    LauncherProgress(const LauncherProgress &) = delete;
    LauncherProgress &operator=(const LauncherProgress &) = delete;

    // Shows the bar, filled to the given part (0 to 1).
    void show(double elapsedPart);
    void hide();

private:
    struct CloseBus {
        void operator()(DBusConnection *bus) const;
    };

    void send(double progress, bool visible);
    bool busAvailable();

    QByteArray appUri;
    bool shown = false;
    double shownPart = -1;
    bool busChecked = false;
    std::unique_ptr<DBusConnection, CloseBus> bus;
};

} // namespace Platform
