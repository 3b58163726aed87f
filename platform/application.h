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

// The full path of the running program file.
QString ProgramPath();

} // namespace Platform
