#!/usr/bin/env bash
# End to end: the desktop notification when the tea is ready, with a fake
# notification service on a private session bus.
#
#   notify.sh <path of infuzo>
#
# 1. In English and Czech: the Notify call and its arguments; the
#    notification's default action raises and activates the alert; confirming
#    the alert closes the notification.
# 2. A service that answers with an error or never, no service on the bus,
#    and no bus at all: the alert and the end are as always, and the log holds
#    at most one line about the notification; without a bus, one line about
#    the launcher's progress.
# 3. The launcher's progress as a dock hears it: shown with the countdown's
#    seconds, filling up, and hidden at zero.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: notify.sh <path of infuzo>}
fake=$(dirname "${BASH_SOURCE[0]}")/fake-notifications.py

# locale, summary
language_cases=(
    "en_US.UTF-8|Your tea is prepared"
    "cs_CZ.UTF-8|Váš čaj je připraven"
)

# what the session bus holds
failure_cases=(with-error never no-service no-bus)

service_up() { dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'; }

# start_fake <answer>: the fake service; its calls go to $CALLS.
start_fake()
{
    CALLS=$E2E_TMP/calls-$RANDOM.jsonl
    : >"$CALLS"
    e2e_spawn fake /usr/bin/python3 "$fake" "$CALLS" "$1" # with the python3-dbus of the system
    FAKE_PID=$E2E_PID
    wait_until 15 service_up || e2e_fail "the fake notification service did not start"
}

stop_fake()
{
    kill "$FAKE_PID"
    e2e_reap "$FAKE_PID" || true
}

# calls_field <call> <python expression of c>: that field of the first such call.
calls_field()
{
    /usr/bin/python3 - "$CALLS" "$1" "$2" <<'PY'
import json, sys
calls = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
c = next((c for c in calls if c["call"] == sys.argv[2]), None)
print("" if c is None else eval(sys.argv[3]))
PY
}

has_call() { [ -n "$(calls_field "$1" 'c["call"]')" ]; }

notify_lines() { grep -c '^infuzo\.notify: ' "$INFUZO_LOG" || true; }
launcher_lines() { grep -c '^infuzo\.launcher: ' "$INFUZO_LOG" || true; }

# steep: a steep of one second up to the alert; sets ALERT.
steep()
{
    seed_preset 1
    start_infuzo "$infuzo"
    xdotool key Return
    wait_until 15 alert_window || e2e_fail "no alert"
    ALERT=$(alert_window)
    wait_until 10 active_window_is "$ALERT" || e2e_fail "the alert does not have the focus"
}

confirm_alert()
{
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program with status 0"
    [ "$(stored_preset)" = 1 ] || e2e_fail "stored preset is '$(stored_preset)'"
}

check_notification()
{
    local locale=$1 summary=$2 id
    start_fake normally
    LC_ALL='' LC_MESSAGES='' LANG=$locale steep
    wait_until 10 has_call Notify || e2e_fail "[$locale] no notification"
    [ "$(calls_field Notify 'c["summary"]')" = "$summary" ] ||
        e2e_fail "[$locale] summary '$(calls_field Notify 'c["summary"]')'"
    local got expected
    got=$(calls_field Notify '[c["app_name"], c["replaces_id"], c["icon"], c["body"], c["actions"][0], sorted(c["hints"].items()), c["hint_types"]["urgency"], c["timeout"]]')
    expected="['Infuzo', 0, 'example.infuzo.Infuzo', '', 'default', [('desktop-entry', 'example.infuzo.Infuzo'), ('urgency', 2)], 'Byte', 0]"
    [ "$got" = "$expected" ] || e2e_fail "[$locale] Notify arguments $got"
    id=$(calls_field Notify 'c["id"]')

    # The user has moved to another program; a click on the notification
    # brings the alert back to the front.
    e2e_spawn other xmessage -name infuzo-other "another program"
    local other_pid=$E2E_PID other
    wait_until 10 xdotool search --classname infuzo-other || e2e_fail "the other program showed no window"
    other=$(xdotool search --classname infuzo-other | head -n 1)
    xdotool windowactivate "$other"
    wait_until 10 active_window_is "$other" || e2e_fail "could not activate the other program"
    dbus-send --session --dest=org.freedesktop.Notifications --type=method_call \
        /org/freedesktop/Notifications example.infuzo.FakeNotifications.Invoke uint32:"$id" string:default
    wait_until 10 active_window_is "$ALERT" || e2e_fail "[$locale] the action did not activate the alert"

    confirm_alert
    kill "$other_pid"
    e2e_reap "$other_pid" || true
    wait_until 10 has_call CloseNotification || e2e_fail "[$locale] the notification was not closed"
    [ "$(calls_field CloseNotification 'c["id"]')" = "$id" ] || e2e_fail "[$locale] closed another notification"
    [ "$(notify_lines)" -eq 0 ] || e2e_fail "[$locale] log lines: $(grep infuzo.notify "$INFUZO_LOG")"
    stop_fake
    e2e_log "ok: $locale: notified, action raised the alert, closed with it"
}

check_failure()
{
    local bus=$1 saved=$DBUS_SESSION_BUS_ADDRESS
    case $bus in
    no-bus) no_session_bus ;;
    no-service) ;;
    *) start_fake "$bus" ;;
    esac
    steep
    [ "$bus" = with-error ] && { wait_until 10 has_call Notify || e2e_fail "[$bus] no Notify call"; }
    confirm_alert
    [ "$(notify_lines)" -le 1 ] || e2e_fail "[$bus] log lines: $(grep infuzo.notify "$INFUZO_LOG")"
    if [ "$bus" = no-bus ]; then
        [ "$(launcher_lines)" -eq 1 ] || e2e_fail "[$bus] launcher log lines: $(grep infuzo.launcher "$INFUZO_LOG")"
    fi
    case $bus in
    no-bus) export DBUS_SESSION_BUS_ADDRESS=$saved ;;
    no-service) ;;
    *) stop_fake ;;
    esac
    e2e_log "ok: $bus: alert and end as always, $(notify_lines) log line(s)"
}

# The progress values a dock heard, in order: the part gone, or "hidden".
heard_progress()
{
    /usr/bin/python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for signal in text.split("signal ")[1:]:
    if 'string "application://example.infuzo.Infuzo.desktop"' not in signal:
        continue
    visible = re.search(r'"progress-visible"\s+variant\s+boolean (\w+)', signal).group(1)
    part = re.search(r'"progress"\s+variant\s+double (\S+)', signal).group(1)
    print(part if visible == "true" else "hidden")
PY
}

check_launcher_progress()
{
    local heard
    e2e_spawn dock dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'"
    local dock_pid=$E2E_PID
    sleep 0.5 # its match rule is in place
    seed_preset 3
    start_infuzo "$infuzo"
    xdotool key Return
    wait_until 15 alert_window || e2e_fail "no alert"
    wait_until 10 active_window_is "$(alert_window)" || e2e_fail "the alert does not have the focus"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program with status 0"
    kill "$dock_pid"
    e2e_reap "$dock_pid" || true
    heard=$(heard_progress "$E2E_TMP/dock.log" | tr '\n' ' ')
    # 03:00 = 0, then a third and two thirds gone, then hidden at zero.
    [[ $heard =~ ^0\ 0\.333[0-9]*\ 0\.666[0-9]*\ hidden\ $ ]] || e2e_fail "the dock heard: '$heard'"
    [ "$(launcher_lines)" -eq 0 ] || e2e_fail "launcher log lines: $(grep infuzo.launcher "$INFUZO_LOG")"
    e2e_log "ok: the dock heard $heard"
}

e2e_init
start_x
no_pulse
start_session_bus
for row in "${language_cases[@]}"; do
    IFS='|' read -r locale summary <<<"$row"
    check_notification "$locale" "$summary"
done
for bus in "${failure_cases[@]}"; do
    check_failure "$bus"
done
check_launcher_progress
