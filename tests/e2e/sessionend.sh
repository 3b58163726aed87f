#!/usr/bin/env bash
# End to end: the program ended from outside, by SIGTERM (logout, kill),
# SIGINT (Ctrl+C) or SIGHUP (the terminal closed), idle and during a
# countdown, stores the preset the user set and exits with status 0.
#
#   sessionend.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: sessionend.sh <path of infuzo>}

check_signal()
{
    local signal=$1 counting=$2 status=0
    seed_preset 30
    start_infuzo "$infuzo"
    xdotool key Page_Up
    if $counting; then
        xdotool key Return
        wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "[$signal] Enter did not start the countdown"
    else
        wait_until 5 has_name "$MAIN_WINDOW" "Infuzo 1.4" || true
    fi
    sleep 0.3 # nothing shows the idle preset outside: give the key time to arrive
    kill -s "$signal" "$INFUZO_PID"
    wait_until 10 process_gone "$INFUZO_PID" || e2e_fail "[$signal, counting=$counting] the program did not end"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "[$signal, counting=$counting] exit status $status"
    [ "$(stored_preset)" = 45 ] ||
        e2e_fail "[$signal, counting=$counting] stored preset is '$(stored_preset)', expected 45"
    e2e_log "ok: $signal, counting=$counting: status 0, preset 45 kept"
}

e2e_init
start_x
no_pulse
for signal in TERM INT HUP; do
    for counting in false true; do
        check_signal "$signal" "$counting"
    done
done
