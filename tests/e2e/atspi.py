#!/usr/bin/env python3
"""Reads and works the running program's controls the way a screen reader does,
through AT-SPI.

    atspi.py <pid> tree           role and name of each showing control, one a line
    atspi.py <pid> press <name>   presses the control of that name (its press action)
"""

import sys

import pyatspi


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


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        sys.exit(f"no application of process {pid} on the accessibility bus")
    if command == "tree":
        for control in controls(app):
            print(f"{control.getRoleName()}|{control.name}")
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
