#!/usr/bin/env python3
"""Reads and works the running program's controls the way a screen reader does,
through AT-SPI.

    atspi.py <pid> tree           role and name of each showing control, one a line
    atspi.py <pid> press <name>   presses the control of that name (its press action)
    atspi.py <pid> windows        name, "active" or "-", and role of each window, one a line
                                  (tab-separated)
    atspi.py <pid> watch          the process's windows, "name|role|title|time", and for
                                  the active one "activate|role|title|time"; then a
                                  "name" line each time a window's title changes, and
                                  "activate|..." or "deactivate|..." each time one
                                  becomes active or inactive, until ended

A window is active when it has the keyboard focus, which the window system
(the compositor on Wayland) gives and takes.
"""

import sys
import time

import pyatspi
from gi.repository import GLib


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def controls(node):
    for child in node:
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_SHOWING):
            yield child
        yield from controls(child)


def now():
    """The wall-clock time, as the test's log gives it."""
    seconds = time.time()
    return time.strftime("%H:%M:%S", time.localtime(seconds)) + f".{int(seconds * 1000) % 1000:03d}"


def watch(app, pid):
    def is_window(node):
        return node.parent is not None and node.parent.getRole() == pyatspi.ROLE_APPLICATION

    def heard(event):
        try:
            source = event.source
            if source.get_application().get_process_id() != pid or not is_window(source):
                return
            kind = "activate" if event.type.endswith(":activate") else "deactivate"
            print(f"{kind}|{source.getRoleName()}|{source.name}|{now()}", flush=True)
        except Exception:  # a window gone meanwhile
            pass

    # Qt announces no change of a window's title: each is read again every
    # 50 ms, past the cache of names that would keep the first one.
    titles = {}

    def read_titles():
        try:
            for window in app:
                if window is None:
                    continue
                window.clear_cache()
                role, title = window.getRoleName(), window.name
                if titles.get(role) != title:
                    titles[role] = title
                    print(f"name|{role}|{title}|{now()}", flush=True)
        except Exception:  # the application gone
            pass
        return True

    pyatspi.Registry.registerEventListener(heard, "window:activate", "window:deactivate")
    read_titles()
    for window in app:
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            print(f"activate|{window.getRoleName()}|{window.name}|{now()}", flush=True)
    GLib.timeout_add(50, read_titles)
    pyatspi.Registry.start()


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        sys.exit(f"no application of process {pid} on the accessibility bus")
    if command == "tree":
        for control in controls(app):
            print(f"{control.getRoleName()}|{control.name}")
    elif command == "windows":
        for window in app:
            if window is not None:
                active = window.getState().contains(pyatspi.STATE_ACTIVE)
                print(f"{window.name}\t{'active' if active else '-'}\t{window.getRoleName()}")
    elif command == "watch":
        watch(app, pid)
    elif command == "press":
        for control in controls(app):
            if control.name != sys.argv[3]:
                continue
            action = control.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() in ("press", "click"):
                    action.doAction(i)
                    return
        sys.exit(f"no control named {sys.argv[3]!r} to press")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
