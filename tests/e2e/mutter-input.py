#!/usr/bin/env python3
"""Real keyboard and pointer input on a mutter or GNOME Shell Wayland session,
for the end-to-end tests.

    mutter-input.py key NAME...     presses and releases each key in turn
                                    ("Alt_L+F4" holds the first while it presses the second)
    mutter-input.py click X Y       moves the pointer to X,Y and clicks the left button
    mutter-input.py hold            keeps a keyboard and a pointer on the seat until it is ended
                                    (SIGTERM), as a desktop always has them

It opens a session of mutter's org.gnome.Mutter.RemoteDesktop on the session
bus, whose virtual keyboard and pointer mutter feeds into its input stack like
devices of the seat: the focused client gets them as from a keyboard or a
mouse, and mutter's (and the shell's) own handling sees them. The session ends
with the program.

Two habits of the virtual devices are handled here: the first key the new
keyboard sends is taken as one already held, so a harmless Shift goes first;
and the pointer has no absolute position without a screen cast, so it is
pushed into the bottom right corner of the screen (MUTTER_INPUT_SCREEN,
1280x800 unless set) and moved back from there; the top left corner is GNOME
Shell's hot corner, whose barriers would hold the pointer.
"""

import os
import signal
import sys
import time

import dbus

SERVICE = "org.gnome.Mutter.RemoteDesktop"
PATH = "/org/gnome/Mutter/RemoteDesktop"
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"

KEYSYMS = {
    "Return": 0xFF0D, "Tab": 0xFF09, "space": 0x20, "Escape": 0xFF1B,
    "Prior": 0xFF55, "Next": 0xFF56, "F1": 0xFFBE, "F4": 0xFFC1,
    "Shift_L": 0xFFE1, "Alt_L": 0xFFE9, "Super_L": 0xFFEB,
    "KP_Add": 0xFFAB, "KP_Subtract": 0xFFAD,
}
BTN_LEFT = 0x110
PAUSE = 0.05  # seconds between events, so that each is handled before the next
SETTLE = 0.2  # seconds for the session's devices to appear on the seat


def keysym(name):
    if name not in KEYSYMS:
        sys.exit(f"mutter-input: unknown key {name}")
    return KEYSYMS[name]


def press(session, names):
    for name in names:
        chord = [keysym(part) for part in name.split("+")]
        for sym in chord:
            session.NotifyKeyboardKeysym(dbus.UInt32(sym), True)
            time.sleep(PAUSE)
        for sym in reversed(chord):
            session.NotifyKeyboardKeysym(dbus.UInt32(sym), False)
            time.sleep(PAUSE)


def click(session, x, y):
    width, height = (int(n) for n in os.environ.get("MUTTER_INPUT_SCREEN", "1280x800").split("x"))
    session.NotifyPointerMotionRelative(100000.0, 100000.0)
    time.sleep(PAUSE)
    session.NotifyPointerMotionRelative(float(x) - (width - 1), float(y) - (height - 1))
    time.sleep(PAUSE)
    session.NotifyPointerButton(BTN_LEFT, True)
    time.sleep(PAUSE)
    session.NotifyPointerButton(BTN_LEFT, False)
    time.sleep(PAUSE)


def hold():
    """Waits for SIGTERM; the session's devices stay until then."""
    signal.signal(signal.SIGTERM, lambda *_: None)
    signal.pause()


def main():
    args = sys.argv[1:]
    valid = (args[:1] == ["key"] and len(args) > 1) or (args[:1] == ["click"] and len(args) == 3) or args == ["hold"]
    if not valid:
        sys.exit("usage: mutter-input.py key NAME... | click X Y | hold")
    bus = dbus.SessionBus()
    manager = dbus.Interface(bus.get_object(SERVICE, PATH), "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(bus.get_object(SERVICE, manager.CreateSession()), SESSION)
    session.Start()
    time.sleep(SETTLE)
    try:
        press(session, ["Shift_L"])  # taken as held already; it changes nothing
        if args[0] == "key":
            press(session, args[1:])
        elif args[0] == "click":
            click(session, args[1], args[2])
        else:
            hold()
    finally:
        try:
            session.Stop()
        except dbus.DBusException:  # the compositor went first
            pass


if __name__ == "__main__":
    main()
