#pragma once
// Whether the program can show its windows at all, asked before the
// application object exists: without a reachable display Qt aborts with a
// core dump and advice to reinstall, where the user needs one plain line.

#include <QString>
#include <QStringList>

namespace Platform {

// Looks for the window system Qt is going to use, as the command line
// (-platform, -display) and the environment (QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY) choose it, and connects to it once. Changes nothing.
// Platforms without a display server (offscreen, Windows) are always fine.
struct DisplayCheck {
    // Empty when the windows can be shown, otherwise the line to tell the
    // user, also when QT_QPA_PLATFORM names no platform Qt has.
    QString problem;
    // No platform is chosen and only a Wayland display answers, where Qt
    // would try X11 alone: see ChooseWaylandPlatform().
    bool waylandToChoose = false;
};
DisplayCheck CheckDisplay(const QStringList &arguments);

// Points Qt at its Wayland platform, before the application object exists.
void ChooseWaylandPlatform();

// CheckDisplay for main(): prints the line, if any, and says whether to go
// on; when only a Wayland display answers, chooses it.
bool DisplayUsable(int argc, char *argv[]);

} // namespace Platform
