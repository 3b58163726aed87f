#!/usr/bin/env bash
# End to end: the real program started with no display to show its windows
# on says so in one line and exits with status 1 (no abort, no core dump).
#
#   nodisplay.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: nodisplay.sh <path of infuzo>}

# DISPLAY (or <unset>), the display named in the line
cases=(
    "garbage|\"garbage\""
    ":8791|\":8791\""
    "<unset>|(neither DISPLAY nor WAYLAND_DISPLAY is set)"
)

e2e_init
for row in "${cases[@]}"; do
    IFS='|' read -r display named <<<"$row"
    settings=(-u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)
    if [ "$display" = "<unset>" ]; then
        settings+=(-u DISPLAY)
    else
        settings+=(DISPLAY="$display")
    fi
    status=0
    (cd "$E2E_TMP" && ulimit -c 0 && env "${settings[@]}" XDG_CONFIG_HOME="$E2E_TMP/config" "$infuzo") \
        >"$E2E_TMP/out.log" 2>&1 || status=$?
    expected="infuzo: cannot open the display $named: is a desktop session running?"
    [ "$status" -eq 1 ] || e2e_fail "[DISPLAY=$display] exit status $status, expected 1"
    [ "$(cat "$E2E_TMP/out.log")" = "$expected" ] ||
        e2e_fail "[DISPLAY=$display] printed: $(cat "$E2E_TMP/out.log")"
    [ ! -e "$E2E_TMP/config" ] || e2e_fail "[DISPLAY=$display] the settings were touched"
    e2e_log "ok: DISPLAY=$display: one line, status 1"
done
