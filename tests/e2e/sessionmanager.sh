#!/usr/bin/env bash
# End to end: the desktop session through a real X session manager (xsm).
# The program registers with it. A checkpoint that asks the programs to
# commit their data (as a logout begins, which the user may still cancel)
# stores the preset and the program goes on. When the session ends, idle or
# during a countdown (whose window refuses to close), the program stores the
# preset the user set and exits with status 0 as the session manager tells it
# to die.
#
#   sessionmanager.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: sessionmanager.sh <path of infuzo>}

command -v xsm >/dev/null || e2e_fail "xsm (x11-session-utils) is not installed"
command -v iceauth >/dev/null || e2e_fail "iceauth (x11-xserver-utils), which xsm runs, is not installed"

# state when the session ends, seed, step key, preset stored
cases=(
    "idle|30|Page_Up|45"
    "counting|30|Page_Down|15"
)

check_session_end()
{
    local state=$1 seed=$2 key=$3 expected=$4 status=0
    start_xsm
    seed_preset "$seed"
    start_infuzo "$infuzo"
    wait_until 10 xsm_has_client || e2e_fail "[$state] the program did not register with the session manager"
    xdotool key "$key"
    case $state in
    idle) sleep 0.3 ;; # nothing shows the idle preset outside: give the key time to arrive
    counting)
        xdotool key Return
        wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "[$state] Enter did not start the countdown"
        ;;
    esac
    kill -TERM "$XSM_PID"
    wait_until 15 process_gone "$INFUZO_PID" ||
        e2e_fail "[$state] the program outlived the session ($(grep -c 'sent DIE' "$XSM_LOG") DIE sent)"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "[$state] exit status $status"
    grep -q 'sent DIE' "$XSM_LOG" || e2e_fail "[$state] the program ended before the session manager told it to"
    [ "$(stored_preset)" = "$expected" ] ||
        e2e_fail "[$state] stored preset is '$(stored_preset)', expected $expected"
    ! grep -q 'Session management error' "$INFUZO_LOG" || e2e_fail "[$state] $(cat "$INFUZO_LOG")"
    wait_until 10 process_gone "$XSM_PID" || e2e_fail "xsm did not end"
    e2e_reap "$XSM_PID" || true
    e2e_log "ok: session ended, $state: status 0, preset $expected kept"
}

# The data committed at a checkpoint, the program still running; then the
# preset changed again and the session ended.
check_checkpoint()
{
    local status=0
    start_xsm
    seed_preset 30
    start_infuzo "$infuzo"
    wait_until 10 xsm_has_client || e2e_fail "[checkpoint] the program did not register with the session manager"
    xdotool key Page_Up
    sleep 0.3 # nothing shows the idle preset outside: give the key time to arrive
    xsm_checkpoint infuzo-e2e
    sleep 0.5
    ! process_gone "$INFUZO_PID" || e2e_fail "[checkpoint] the program ended at the checkpoint"
    [ "$(stored_preset)" = 45 ] || e2e_fail "[checkpoint] stored preset is '$(stored_preset)', expected 45"
    xdotool windowactivate --sync "$MAIN_WINDOW"
    xdotool key Page_Up
    sleep 0.3
    kill -TERM "$XSM_PID"
    wait_until 15 process_gone "$INFUZO_PID" || e2e_fail "[checkpoint] the program outlived the session"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "[checkpoint] exit status $status"
    [ "$(stored_preset)" = 60 ] || e2e_fail "[checkpoint] stored preset is '$(stored_preset)', expected 60 at the end"
    wait_until 10 process_gone "$XSM_PID" || e2e_fail "xsm did not end"
    e2e_reap "$XSM_PID" || true
    e2e_log "ok: checkpoint: preset 45 stored, the program went on; 60 stored at the session's end"
}

e2e_init
start_x
no_pulse
check_checkpoint
for row in "${cases[@]}"; do
    IFS='|' read -r state seed key expected <<<"$row"
    check_session_end "$state" "$seed" "$key" "$expected"
done
