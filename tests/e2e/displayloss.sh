#!/usr/bin/env bash
# End to end: the X server goes away under the running program (the session
# crashed, or its Xvfb was killed). Qt's X11 platform ends the program at once
# with status 1; the preset changed with the step keys and not yet started is
# stored first, as when a signal ends the program.
#
#   displayloss.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: displayloss.sh <path of infuzo>}

# seed | the keys pressed | the preset stored
cases=(
    "30|Page_Up|45"
    "240|Page_Down Page_Down|210"
    "90||90"
)

# The process that serves the test's display, from the lock file it made.
x_server_pid() { tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock"; }

check_display_loss()
{
    local seed=$1 keys=$2 expected=$3 status=0 server key
    seed_preset "$seed"
    start_x
    server=$(x_server_pid)
    start_infuzo "$infuzo"
    for key in $keys; do
        xdotool key "$key"
    done
    sleep 0.3 # nothing shows the idle preset outside: give the keys time to arrive
    kill -KILL "$server"
    e2e_reap "$server" || true
    wait_until 10 process_gone "$INFUZO_PID" || e2e_fail "[$seed, $keys] the program outlived its X server"
    e2e_reap "$INFUZO_PID" || status=$?
    [ "$status" -eq 1 ] || e2e_fail "[$seed, $keys] exit status $status, expected 1"
    grep -q 'The X11 connection broke' "$INFUZO_LOG" || e2e_fail "[$seed, $keys] the log does not say why"
    [ "$(stored_preset)" = "$expected" ] ||
        e2e_fail "[$seed, $keys] stored preset is '$(stored_preset)', expected $expected"
    e2e_log "ok: X server killed after '$keys' from $seed: status 1, preset $expected stored"
}

e2e_init
no_pulse
for row in "${cases[@]}"; do
    IFS='|' read -r seed keys expected <<<"$row"
    check_display_loss "$seed" "$keys" "$expected"
done
