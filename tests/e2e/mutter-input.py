#!/usr/bin/env python3
"""Real keyboard and pointer input on a mutter or GNOME Shell Wayland session,
for the end-to-end tests.

    mutter-input.py key NAME...       presses and releases each key in turn
                                      ("Alt_L+F4" holds the first while it presses the second)
    mutter-input.py click X Y         moves the pointer to X,Y and clicks the left button
    mutter-input.py serve IN OUT      keeps a keyboard and a pointer on the seat, as a desktop
                                      always has them, and works them by the commands above
                                      ("key Return", "click 10 20"), one a line, read from the
                                      named pipe IN; answers each with one line on the named
                                      pipe OUT ("ok", or what went wrong); ends on SIGTERM

It opens a session of mutter's org.gnome.Mutter.RemoteDesktop on the session
bus, whose virtual keyboard and pointer mutter feeds into its input stack like
devices of the seat: the focused client gets them as from a keyboard or a
mouse, and mutter's (and the shell's) own handling sees them. The session and
its devices end with the program; the tests serve one for their whole run.

Three habits of the virtual devices are handled here: they appear on the seat
a moment after the session starts, so the program waits that long; the first
key the new keyboard sends is taken as one already held, so a harmless Shift
goes first; and the pointer has no absolute position without a screen cast,
so it is pushed into the bottom right corner of the screen
(MUTTER_INPUT_SCREEN, 1280x800 unless set) and moved back from there; the top
left corner is GNOME Shell's hot corner, whose barriers would hold the pointer.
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
SETTLE = 0.5  # seconds for the session's devices to appear on the seat


class UsageError(Exception):
    pass


def press(session, names):
    for name in names:
        chord = []
        for part in name.split("+"):
            if part not in KEYSYMS:
                raise UsageError(f"unknown key {part}")
            chord.append(KEYSYMS[part])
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


def run(session, command):
    if command[:1] == ["key"] and len(command) > 1:
        press(session, command[1:])
    elif command[:1] == ["click"] and len(command) == 3:
        try:
            click(session, int(command[1]), int(command[2]))
        except ValueError:
            raise UsageError("click wants two numbers") from None
    else:
        raise UsageError("usage: mutter-input.py key NAME... | click X Y | serve IN OUT")


def serve(session, requests, replies):
    """Carries out each request line until SIGTERM."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        with open(requests, encoding="utf-8") as pipe:
            lines = pipe.read().splitlines()
        for line in lines:
            try:
                run(session, line.split())
                answer = "ok"
            except (UsageError, dbus.DBusException) as error:
                answer = str(error).replace("\n", " ")
            with open(replies, "w", encoding="utf-8") as pipe:
                pipe.write(answer + "\n")


def main():
    args = sys.argv[1:]
    if args[:1] == ["serve"] and len(args) != 3:
        sys.exit("usage: mutter-input.py serve IN OUT")
    bus = dbus.SessionBus()
    manager = dbus.Interface(bus.get_object(SERVICE, PATH), "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(bus.get_object(SERVICE, manager.CreateSession()), SESSION)
    session.Start()
    time.sleep(SETTLE)
    try:
        press(session, ["Shift_L"])  # taken as held already; it changes nothing
        if args[:1] == ["serve"]:
            serve(session, args[1], args[2])
        else:
            run(session, args)
    except UsageError as error:
        sys.exit(f"mutter-input: {error}")
    finally:
        try:
            session.Stop()
        except dbus.DBusException:  # the compositor went first
            pass


if __name__ == "__main__":
    main()
