#!/usr/bin/env bash
# End to end: the real program started with no display to show its windows
# on, or told by QT_QPA_PLATFORM to use a platform Qt does not have, says so
# in one line and exits with status 1 (no abort, no core dump).
#
# Then every platform Qt lists, as -platform and QT_QPA_PLATFORM name it (as
# given, in capitals, after an empty part), with neither an X server nor a
# Wayland compositor there: a platform that cannot show the windows says so in
# one line with status 1, a bad value for one (a FIFO as linuxfb's frame
# buffer) in one line with status 2; one that needs no display (offscreen,
# minimal, vnc) runs until SIGTERM ends it with status 0. Never a signal.
# Platforms that look for a display device (eglfs, linuxfb, minimalegl,
# vkkhrdisplay) are tried only where the machine has none (CI's containers):
# elsewhere they could take over the console.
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

# Runs the program with neither X nor Wayland: sets RUN_STATUS (or
# "running" when it was still running after a while and SIGTERM ended it
# with status 0) and RUN_LOG.
run_without_display()
{
    RUN_LOG=$E2E_TMP/platform.log
    RUN_STATUS=0
    (cd "$E2E_TMP" && ulimit -c 0 &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
            XDG_CONFIG_HOME="$E2E_TMP/config" XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$@") >"$RUN_LOG" 2>&1 &
    local pid=$!
    e2e_pids+=("$pid")
    if wait_until 3 process_gone "$pid"; then
        e2e_reap "$pid" || RUN_STATUS=$?
        return
    fi
    kill -TERM "$pid"
    wait_until 10 process_gone "$pid" || e2e_fail "[$*] SIGTERM did not end it"
    e2e_reap "$pid" || RUN_STATUS=$?
    [ "$RUN_STATUS" -eq 0 ] || e2e_fail "[$*] ended by SIGTERM with status $RUN_STATUS"
    RUN_STATUS=running
}

# The platform runs, or it refuses with one line and status 1 (2 for a bad value).
check_platform_outcome()
{
    local what=$1 expected=$2
    case $RUN_STATUS in
    running) [ "$expected" = runs ] || [ "$expected" = either ] || e2e_fail "[$what] runs without a display" ;;
    1 | 2)
        [ "$expected" != runs ] || e2e_fail "[$what] status $RUN_STATUS: $(cat "$RUN_LOG")"
        if [ "$(wc -l <"$RUN_LOG")" -ne 1 ] || ! grep -q '^infuzo: ' "$RUN_LOG"; then
            e2e_fail "[$what] status $RUN_STATUS and not one line: $(cat "$RUN_LOG")"
        fi
        ;;
    *) e2e_fail "[$what] exit status $RUN_STATUS: $(head -n 5 "$RUN_LOG")" ;;
    esac
    e2e_log "ok: $what: $RUN_STATUS $(head -c 160 "$RUN_LOG" | head -n 1)"
}

display_devices() { compgen -G '/dev/dri/card*' >/dev/null || compgen -G '/dev/fb*' >/dev/null; }

check_every_platform()
{
    local platforms name expected spelled
    platforms=$( ("$infuzo" -platform nosuchplatform 2>&1 || true) | sed -n 's/.*the platforms are //p' | tr -d ',')
    [ -n "$platforms" ] || e2e_fail "the program lists no platforms"
    for name in $platforms; do
        case $name in
        offscreen | minimal | vnc) expected=runs ;;
        xcb | wayland* | vkkhrdisplay) expected=refuses ;;
        *)
            if display_devices; then
                e2e_log "skip: $name: this machine has a display device the platform might take over"
                continue
            fi
            expected=either # minimalegl may find a render node that works
            ;;
        esac
        for spelled in "$name" "${name^^}" ":$name"; do
            [ "$name" != vnc ] || spelled+=":port=0" # no fixed port of the machine's
            run_without_display "$infuzo" -platform "$spelled"
            check_platform_outcome "-platform $spelled" "$expected"
        done
        run_without_display env QT_QPA_PLATFORM="${name^^}$([ "$name" != vnc ] || echo :port=0)" "$infuzo"
        check_platform_outcome "QT_QPA_PLATFORM=${name^^}" "$expected"
    done
    # A file Qt would open as the frame buffer is checked for what it is first.
    mkfifo "$E2E_TMP/fb"
    run_without_display "$infuzo" -platform "linuxfb:fb=$E2E_TMP/fb"
    [ "$RUN_STATUS" = 2 ] || e2e_fail "[linuxfb:fb=FIFO] status $RUN_STATUS: $(cat "$RUN_LOG")"
    check_platform_outcome "-platform linuxfb:fb=FIFO" refuses
    run_without_display env QT_QPA_PLATFORM="linuxfb:fb=$E2E_TMP/fb" "$infuzo"
    [ "$RUN_STATUS" = 1 ] || e2e_fail "[QT_QPA_PLATFORM=linuxfb:fb=FIFO] status $RUN_STATUS: $(cat "$RUN_LOG")"
    check_platform_outcome "QT_QPA_PLATFORM=linuxfb:fb=FIFO" refuses
}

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
check_every_platform
