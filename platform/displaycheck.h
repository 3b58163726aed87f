#pragma once
// Whether the program can show its windows at all, asked before the
// application object exists: without a reachable display Qt aborts with a
// core dump and advice to reinstall, where the user needs one plain line.

#include <QString>
#include <QStringList>

namespace Platform {

// Looks for the window system Qt is going to use, as the command line
// (-platform, -display) and the environment (QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY) choose it, and connects to it once. When no platform is
// chosen and only a Wayland display answers, Qt is pointed at Wayland.
// Returns an empty text when the windows can be shown, otherwise the line to
// tell the user, also when QT_QPA_PLATFORM names no platform Qt has.
// Platforms without a display server (offscreen, Windows) are always fine.
QString DisplayProblem(const QStringList &arguments);

// DisplayProblem for main(): prints the line, if any, and says whether to go on.
bool DisplayUsable(int argc, char *argv[]);

} // namespace Platform
