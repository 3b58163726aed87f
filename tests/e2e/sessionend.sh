#!/usr/bin/env bash
# End to end: the program ended from outside, by SIGTERM (logout, kill),
# SIGINT (Ctrl+C) or SIGHUP (the terminal closed), idle, during a countdown
# and while the alert is open, stores the preset the user set and exits with
# status 0. Killed outright (SIGKILL) during a countdown started with a
# changed preset, the program has stored that preset at the start already.
#
#   sessionend.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: sessionend.sh <path of infuzo>}

# state when the signal comes, seed, step key, preset stored
state_cases=(
    "idle|30|Page_Up|45"
    "counting|30|Page_Up|45"
    "alert|16|Page_Down|1"
)

check_signal()
{
    local signal=$1 state=$2 seed=$3 key=$4 expected=$5 status=0
    seed_preset "$seed"
    start_infuzo "$infuzo"
    xdotool key "$key"
    case $state in
    idle) sleep 0.3 ;; # nothing shows the idle preset outside: give the key time to arrive
    counting)
        xdotool key Return
        wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "[$signal] Enter did not start the countdown"
        ;;
    alert)
        xdotool key Return
        wait_until 15 alert_window || e2e_fail "[$signal] no alert"
        ;;
    esac
    kill -s "$signal" "$INFUZO_PID"
    wait_until 10 process_gone "$INFUZO_PID" || e2e_fail "[$signal, $state] the program did not end"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "[$signal, $state] exit status $status"
    [ "$(stored_preset)" = "$expected" ] ||
        e2e_fail "[$signal, $state] stored preset is '$(stored_preset)', expected $expected"
    e2e_log "ok: $signal, $state: status 0, preset $expected kept"
}

# No handler runs on SIGKILL: only what was stored at the start is there.
check_kill_during_countdown()
{
    local status=0
    seed_preset 30
    start_infuzo "$infuzo"
    xdotool key Page_Up
    xdotool key Return
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "[KILL] Enter did not start the countdown"
    kill -KILL "$INFUZO_PID"
    wait_until 10 process_gone "$INFUZO_PID" || e2e_fail "[KILL] the program did not end"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 137 ] || e2e_fail "[KILL] exit status $status, expected 137"
    [ "$(stored_preset)" = 45 ] || e2e_fail "[KILL] stored preset is '$(stored_preset)', expected 45"
    e2e_log "ok: KILL during a countdown: preset 45 stored at the start"
}

e2e_init
start_x
no_pulse
check_kill_during_countdown
for signal in TERM INT HUP; do
    for row in "${state_cases[@]}"; do
        IFS='|' read -r state seed key expected <<<"$row"
        check_signal "$signal" "$state" "$seed" "$key" "$expected"
    done
done
