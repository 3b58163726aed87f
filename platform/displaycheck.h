#pragma once
// Whether the program can show its windows at all, asked before the
// application object exists: without a reachable display Qt aborts with a
// core dump and advice to reinstall, and with a visual the X server lacks it
// crashes, where the user needs one plain line.

#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {

// The values of Qt's options that choose the display, as the command line
// gives them to Qt (the last of each).
struct DisplayOptions {
    std::optional<QString> platform;      // -platform; else QT_QPA_PLATFORM
    QString pluginPath;                   // -platformpluginpath
    QString display;                      // -display; empty: DISPLAY
    std::optional<std::uint32_t> visual;  // -visual, the id as Qt reads it
};

// Looks for the window system Qt is going to use, as the options and the
// environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY) choose it, and
// connects to it once. Changes nothing. The platforms of a list are taken in
// Qt's order: an X server that does not answer, or lacks the screen asked
// for, and a Wayland compositor that does not answer are passed over, as Qt
// passes them over. Platforms without a display server (offscreen, minimal,
// vnc) are always fine, and so are those that find their device as they
// start (eglfs, linuxfb, ...): a failure there is StartFailureGuard's.
struct DisplayCheck {
    // Empty when the windows can be shown, otherwise the line to tell the
    // user, also when QT_QPA_PLATFORM names no platform Qt has.
    QString problem;
    // The problem is a value given on the command line (a -visual the X
    // server lacks): exit status 2 rather than 1.
    bool badValue = false;
    // No platform is chosen and only a Wayland display answers, where Qt
    // would try X11 alone: see ChooseWaylandPlatform().
    bool waylandToChoose = false;
};
DisplayCheck CheckDisplay(const DisplayOptions &options);

// Points Qt at its Wayland platform, before the application object exists.
void ChooseWaylandPlatform();

// CheckDisplay for main(): prints the line, if any, and gives the exit
// status to end with (1 or 2), or 0 to go on; when only a Wayland display
// answers, chooses it.
int CheckDisplayForStart(const DisplayOptions &options);

} // namespace Platform
