#!/usr/bin/env bash
# End to end on Wayland: a whole steep in a headless weston compositor, with
# Qt's Wayland platform, a private session bus with a fake notification
# service, and no X server at all. A Wayland client cannot type into another,
# so the test works the controls through AT-SPI, as a screen reader does.
#
#   wayland.sh <path of infuzo>
#
# The program finds the compositor by itself (WAYLAND_DISPLAY alone); minus
# from a preset of 00:16 gives 00:01, Start, the alert with its text and the
# notification at zero, OK ends the program with status 0 and the preset kept.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: wayland.sh <path of infuzo>}
fake=$(dirname "${BASH_SOURCE[0]}")/fake-notifications.py

notified() { grep -q '"call": "Notify"' "$CALLS"; }
closed() { grep -q '"call": "CloseNotification"' "$CALLS"; }
service_up() { dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'; }

e2e_init
start_weston
no_pulse
start_session_bus
start_a11y
CALLS=$E2E_TMP/calls.jsonl
: >"$CALLS"
e2e_spawn fake /usr/bin/python3 "$fake" "$CALLS" normally
wait_until 15 service_up || e2e_fail "the fake notification service did not start"

seed_preset 16
INFUZO_LOG=$E2E_TMP/infuzo.log
env -u QT_QPA_PLATFORM QT_LOGGING_RULES="infuzo.sound.info=true" "$infuzo" >"$INFUZO_LOG" 2>&1 &
INFUZO_PID=$!
e2e_pids+=("$INFUZO_PID")
wait_until 20 a11y_has "$INFUZO_PID" "label|00:16" ||
    e2e_fail "the timer window did not come up on Wayland; the tree: $(a11y_tree "$INFUZO_PID")"

a11y_press "$INFUZO_PID" "15 seconds less" || e2e_fail "could not press minus"
wait_until 10 a11y_has "$INFUZO_PID" "label|00:01" || e2e_fail "minus did not give 00:01"
a11y_press "$INFUZO_PID" "Start" || e2e_fail "could not press Start"
wait_until 15 a11y_has "$INFUZO_PID" "label|Your tea is prepared" ||
    e2e_fail "no alert; the tree: $(a11y_tree "$INFUZO_PID")"
a11y_has "$INFUZO_PID" "label|00:00" || e2e_fail "the display does not read 00:00 at the alert"
a11y_has "$INFUZO_PID" "filler|Infuzo - [00:00]" || e2e_fail "the title at zero is wrong: $(a11y_tree "$INFUZO_PID")"
wait_until 10 notified || e2e_fail "no notification"
[ "$(sed -n 's/^infuzo\.sound: //p' "$INFUZO_LOG" | grep -cx beep)" -eq 1 ] ||
    e2e_fail "expected one beep without a sound server: $(cat "$INFUZO_LOG")"
e2e_log "ok: the alert, the notification and one beep at zero"

a11y_press "$INFUZO_PID" "OK" || e2e_fail "could not press OK"
wait_for_exit 10 || e2e_fail "OK did not end the program with status 0"
[ "$(stored_preset)" = 1 ] || e2e_fail "stored preset is '$(stored_preset)', expected 1"
wait_until 10 closed || e2e_fail "the notification was not closed"
e2e_log "ok: OK ends the program, the preset is kept, the notification closed"
