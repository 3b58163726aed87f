#pragma once
// Where the program steps around its toolkit, each in one named function.
//
// Some of these lean on how a given Qt behaves inside (which environment
// variables its X11 platform reads, which events its X11 window wants), not
// on anything Qt promises. Those apply only under the Qt minor version they
// were checked with; under any other one line in the log (category
// "infuzo.workarounds") says they are off, and the program behaves as plain
// Qt does until they are checked again. INFUZO_NO_WORKAROUNDS=1 turns every
// one of them off, so that a change of behaviour after a Qt upgrade can be
// told apart from them.

#include <QString>

#include <functional>

namespace Platform {

// False when INFUZO_NO_WORKAROUNDS is set to anything but "" or "0".
bool WorkaroundsEnabled();

// Whether a Qt of the given version ("6.4.2") is of the minor version the
// workarounds on Qt's X11 internals were checked with.
bool XcbInternalsVerifiedFor(const QString &qtVersion);

// Whether the workarounds on Qt's X11 internals apply in this process: the
// switch is on and the running Qt is the one they were checked with. Logs
// once when a different Qt turns them off.
bool XcbWorkaroundsApply();

// Over shared memory, Qt's X11 backing store waits for the server before it
// paints a region again, a round trip each second of a countdown. The windows
// are small enough to send their pixels in the request itself. Qt reads its
// setting as it connects: create this just before the application object and
// call applicationCreated() right after, so that programs started later (the
// about box's links) do not inherit it. A setting of the user's is kept.
class PaintWithoutSharedMemory
{
public:
    PaintWithoutSharedMemory();
    ~PaintWithoutSharedMemory() { applicationCreated(); }
    PaintWithoutSharedMemory(const PaintWithoutSharedMemory &) = delete;
    PaintWithoutSharedMemory &operator=(const PaintWithoutSharedMemory &) = delete;

    void applicationCreated();

private:
    bool set = false; // the variable is ours to take back
};

// The shared pixmap cache trims itself on a timer for as long as it holds
// anything, which would wake an idle timer every 10 to 30 seconds. The few
// small pixmaps of these windows are cheap to draw again.
void StopPixmapCacheTrimming();

// On Wayland a window may take the focus only with a token from whatever the
// user acted on. Qt's Wayland platform takes it from XDG_ACTIVATION_TOKEN at
// the next activation of a window, as from a launcher.
void HandOverActivationToken(const QString &token);

// Qt's Wayland platform (6.4) asks the compositor to activate the focus
// window whenever the focus moves inside it: on the application's
// focusObjectChanged it requests an activation token for the last input and
// activates the window once the token comes. When the focus moves just before
// the window is minimised (Start disables the focused button), that
// activation arrives after the minimise and the compositor brings the window
// straight back. Runs moveFocus with the application's signals held back, so
// that the platform hears nothing of the move; the window keeps the
// compositor's focus it has, so there is nothing to ask for. Only on Wayland:
// elsewhere the move is announced as usual. A Qt that asks for activation
// some other way makes this a plain focus move; the end-to-end tests on KWin
// and mutter (tests/e2e/desktops.sh) then find the window back up.
void MoveFocusWithoutActivation(const std::function<void()> &moveFocus);

} // namespace Platform
