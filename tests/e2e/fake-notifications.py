#!/usr/bin/env python3
"""A fake desktop notification service for the end-to-end tests.

    fake-notifications.py <log file> <answer: normally | with-error | never>

Owns org.freedesktop.Notifications on the session bus and writes each call it
gets as one JSON line to the log. The test makes it invoke a notification's
action, as a user's click does, through the extra method
example.infuzo.FakeNotifications.Invoke(id, action): it sends ActivationToken
and ActionInvoked, as a real service does. InvokeWithToken(id, action, token)
sends the given token, one the test got from the compositor as Plasma's shell
gets one for the click.
"""

import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
CONTROL = "example.infuzo.FakeNotifications"


class FakeNotifications(dbus.service.Object):
    def __init__(self, bus, log, answer):
        super().__init__(bus, PATH)
        self.log = log
        self.answer = answer
        self.last_id = 0

    def record(self, entry):
        with open(self.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u",
                         async_callbacks=("reply", "error"))
    def Notify(self, app_name, replaces_id, icon, summary, body, actions, hints, timeout, reply, error):
        self.last_id += 1
        self.record({"call": "Notify", "app_name": str(app_name), "replaces_id": int(replaces_id),
                     "icon": str(icon), "summary": str(summary), "body": str(body),
                     "actions": [str(a) for a in actions],
                     "hints": {str(k): (int(v) if isinstance(v, (dbus.Byte, int)) else str(v))
                               for k, v in hints.items()},
                     "hint_types": {str(k): type(v).__name__ for k, v in hints.items()},
                     "timeout": int(timeout), "id": self.last_id})
        if self.answer == "with-error":
            error(dbus.exceptions.DBusException("no room on the screen",
                                                name="org.freedesktop.DBus.Error.Failed"))
        elif self.answer == "normally":
            reply(dbus.UInt32(self.last_id))
        # "never": no answer at all

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, notification_id):
        self.record({"call": "CloseNotification", "id": int(notification_id)})
        self.NotificationClosed(notification_id, 3)

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ["fake", "infuzo tests", "1", "1.2"]

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, notification_id, action):
        pass

    @dbus.service.signal(NAME, signature="us")
    def ActivationToken(self, notification_id, token):
        pass

    @dbus.service.method(CONTROL, in_signature="us")
    def Invoke(self, notification_id, action):
        self.InvokeWithToken(notification_id, action, "fake-token")

    @dbus.service.method(CONTROL, in_signature="uss")
    def InvokeWithToken(self, notification_id, action, token):
        self.ActivationToken(notification_id, token)
        self.ActionInvoked(notification_id, action)


def main():
    log, answer = sys.argv[1], sys.argv[2]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = FakeNotifications(bus, log, answer)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    GLib.MainLoop().run()
    del service, name


if __name__ == "__main__":
    main()
