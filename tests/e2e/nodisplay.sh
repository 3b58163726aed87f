#!/usr/bin/env bash
# End to end: the real program started with no display to show its windows
# on, or told by QT_QPA_PLATFORM to use a platform Qt does not have, says so
# in one line and exits with status 1 (no abort, no core dump).
#
#   nodisplay.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: nodisplay.sh <path of infuzo>}

no_display="infuzo: cannot open the display"
# DISPLAY (or <unset>) | QT_QPA_PLATFORM (or <unset>) | the start of the line
cases=(
    "garbage|<unset>|$no_display \"garbage\": is a desktop session running?"
    ":8791|<unset>|$no_display \":8791\": is a desktop session running?"
    "<unset>|<unset>|$no_display (neither DISPLAY nor WAYLAND_DISPLAY is set): is a desktop session running?"
    ":8791|nosuchplatform|infuzo: QT_QPA_PLATFORM=nosuchplatform names no platform here; the platforms are "
)

e2e_init
for row in "${cases[@]}"; do
    IFS='|' read -r display platform expected <<<"$row"
    # env takes its -u options before the settings
    settings=(-u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u DISPLAY -u QT_QPA_PLATFORM)
    [ "$display" = "<unset>" ] || settings+=(DISPLAY="$display")
    [ "$platform" = "<unset>" ] || settings+=(QT_QPA_PLATFORM="$platform")
    status=0
    (cd "$E2E_TMP" && ulimit -c 0 && env "${settings[@]}" XDG_CONFIG_HOME="$E2E_TMP/config" "$infuzo") \
        >"$E2E_TMP/out.log" 2>&1 || status=$?
    row_name="DISPLAY=$display QT_QPA_PLATFORM=$platform"
    [ "$status" -eq 1 ] || e2e_fail "[$row_name] exit status $status, expected 1"
    if [ "$(wc -l <"$E2E_TMP/out.log")" -ne 1 ] || [[ "$(cat "$E2E_TMP/out.log")" != "$expected"* ]]; then
        e2e_fail "[$row_name] printed: $(cat "$E2E_TMP/out.log")"
    fi
    [ ! -e "$E2E_TMP/config" ] || e2e_fail "[$row_name] the settings were touched"
    e2e_log "ok: $row_name: one line, status 1"
done
