#pragma once
// Where and how windows come up, where the toolkit's own way falls short.

class QWidget;

namespace Platform {

// Places a dialog so that its frame, title bar included, is centred on its
// owner's frame, within the owner's screen. Qt centres the dialog's client
// area on the owner's instead, shifted by a guess of the frame, which under
// openbox leaves it about a title bar too high. The dialog's frame is taken
// to be as wide as the owner's, as it is before the window manager has framed
// the dialog. Call before showing it; without a shown owner Qt places it.
void CentreFrameOverOwner(QWidget *dialog);

// Brings back a window that the desktop hid without minimising it: openbox's
// "show desktop" unmaps the windows but leaves their WM_STATE Normal, so to
// Qt the window is still shown, showNormal() changes nothing and Qt holds its
// activation back until the window is mapped again. Asks the window manager
// to activate the window, which ends "show desktop". X11 only; nothing for a
// window that is mapped.
void BringBackWindowHiddenByDesktop(QWidget *window);

} // namespace Platform
