#pragma once
// The application as a whole: its title, its main window, minimising it to
// the taskbar and bringing it back, and the path of the running program.

#include <QString>

class QWidget;

namespace Platform {

// The application's title, "Infuzo" once the program has set it. It is kept
// apart from any window's caption.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
// Whether the title changes every second: the main window then hears nothing
// of its own title changes (see quietwindow.h).
void SetTitleTicking(bool ticking);

// The window that stands for the whole application; none until it is set.
// Minimising and restoring act on it.
QWidget *MainWindow();
void SetMainWindow(QWidget *window);

// Minimises the application to the taskbar.
void MinimizeApplication();
// Shows the application again: restores, raises and activates the main window
// (also one the desktop hid to show itself) and asks the desktop to draw the
// user's attention to it.
void RestoreApplication();
// Finishes RestoreApplication on Wayland, where the main window can be raised
// only with a token the compositor hands to the window that has the focus.
// A minimised main window has no focus, but a window that has just come up
// (the alert) usually gets it: once `front` has the focus, the compositor is
// asked to bring the main window back, and once that has the focus, to give
// it to `front` again. Where the compositor refuses, the main window stays
// minimised and is marked as wanting attention. Does nothing elsewhere:
// RestoreApplication has done it all.
void RestoreApplicationFrom(QWidget *front);

// The full path of the running program file.
QString ProgramPath();

} // namespace Platform
