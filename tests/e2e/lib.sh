# Shared helpers of the end-to-end tests (bash; sourced, not run).
#
# e2e_init makes a private temporary directory and arms a trap that stops
# every process started through e2e_spawn and removes the directory, on
# success, failure or interruption alike. Nothing here touches the user's
# display, sound server or settings: each test gets its own Xvfb, window
# manager, PulseAudio server and XDG_CONFIG_HOME.

set -euo pipefail

e2e_pids=()

e2e_log() { echo "[$(date +%T.%3N)] $*" >&2; }

e2e_fail()
{
    e2e_log "FAIL: $*"
    exit 1
}

e2e_cleanup()
{
    local status=$? i
    # Newest first: clients before their servers.
    for ((i = ${#e2e_pids[@]} - 1; i >= 0; i--)); do
        kill "${e2e_pids[i]}" 2>/dev/null || true
    done
    for pid in "${e2e_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ] && [ -d "${E2E_TMP:-}" ]; then
        for f in "$E2E_TMP"/*.log; do
            [ -s "$f" ] && { echo "--- $f" >&2; tail -n 40 "$f" >&2; }
        done
    fi
    [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
    return "$status"
}

e2e_init()
{
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/infuzo-e2e.XXXXXX")
    export E2E_TMP
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
}

# e2e_spawn <log name> <command...>: runs the command in the background with
# its output in $E2E_TMP/<log name>.log; sets E2E_PID.
e2e_spawn()
{
    local name=$1
    shift
    "$@" >"$E2E_TMP/$name.log" 2>&1 &
    E2E_PID=$!
    e2e_pids+=("$E2E_PID")
}

# e2e_reap <pid>: waits for a spawned process that has ended and forgets it,
# so that cleanup never signals its number again. Returns its exit status.
e2e_reap()
{
    local pid=$1 status=0 kept=() p
    wait "$pid" || status=$?
    for p in "${e2e_pids[@]}"; do
        [ "$p" = "$pid" ] || kept+=("$p")
    done
    e2e_pids=("${kept[@]}")
    return "$status"
}

# wait_until <seconds> <command...>: polls the command every 50 ms until it
# succeeds; fails after the given time.
wait_until()
{
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# --- PulseAudio ---------------------------------------------------------------

# start_pulse: a private PulseAudio server whose default sink is the null sink
# "infuzo_null"; exports PULSE_SERVER for the clients of this test. It runs as
# a plain per-user server, also as root (only its warning says otherwise).
start_pulse()
{
    local dir=$E2E_TMP/pulse
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    e2e_spawn pulse env HOME="$dir/home" XDG_CONFIG_HOME="$dir/home" \
        XDG_RUNTIME_DIR="$dir/runtime" PULSE_RUNTIME_PATH="$dir/runtime" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disable-shm=yes --realtime=no --high-priority=no --log-target=stderr \
        -L "module-null-sink sink_name=infuzo_null" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native"
    export PULSE_SERVER=unix:$dir/native
    wait_until 15 pactl info || e2e_fail "the PulseAudio server did not start"
}

# A server address where nothing listens: the clients find no sound server
# (and do not start one of their own).
no_pulse() { export PULSE_SERVER=unix:$E2E_TMP/no-sound-server; }

# --- Session bus ----------------------------------------------------------------

bus_answers() { dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.GetId; }

# start_session_bus: a private D-Bus session bus for this test; exports
# DBUS_SESSION_BUS_ADDRESS. Services it activates on demand (such as the
# accessibility bus) keep their files in the test's folder and end with it.
start_session_bus()
{
    local address=unix:path=$E2E_TMP/session-bus runtime=$E2E_TMP/bus-runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    e2e_spawn dbus env HOME="$E2E_TMP" XDG_RUNTIME_DIR="$runtime" \
        dbus-daemon --session --nofork --nopidfile --nosyslog --address="$address"
    export DBUS_SESSION_BUS_ADDRESS=$address
    wait_until 15 bus_answers || e2e_fail "the session bus did not start"
}

# A bus address where nothing listens: the program finds no session bus.
no_session_bus() { export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-session-bus; }

# --- Accessibility ----------------------------------------------------------------

# start_a11y: the accessibility bus on the test's session bus, started before
# the program so that Qt finds it, and Qt's bridge to it switched on.
start_a11y()
{
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        e2e_fail "the accessibility bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# a11y_tree <pid>: "role|name" of each showing control of the process, as a
# screen reader finds them (python3-pyatspi of the system).
a11y_tree() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$1" tree 2>/dev/null; }

# a11y_has <pid> <role|name>: the process shows that control.
a11y_has()
{
    local tree
    tree=$(a11y_tree "$1") && grep -Fxq -- "$2" <<<"$tree"
}

# a11y_press <pid> <name>: presses the control of that name through its action.
a11y_press() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$1" press "$2"; }

# --- X display and window manager --------------------------------------------

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# x_owned <n> <pid>: display :n is served by the process <pid>; its lock
# file, made atomically before the server listens, names the owner.
x_owned()
{
    [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$2" ] && xprop -root -display ":$1" _NET_SUPPORTED
}

x_settled() { x_owned "$1" "$2" || process_gone "$2"; }

# start_x [--no-window-manager] [WxH]: Xvfb on a free display number (its
# screen 1024x768 unless given), with openbox unless told not to; exports DISPLAY.
# The number is chosen at random and the server's lock file decides: a
# server that finds its number taken exits, and another number is tried.
# (Xvfb's own choice, -displayfd, can give two servers started at the same
# moment the same number.) -noreset: by default the server resets when its
# last client leaves, refusing connections meanwhile.
start_x()
{
    local attempt n display= window_manager=true size=1024x768
    [ "${1:-}" = --no-window-manager ] && { window_manager=false; shift; }
    size=${1:-$size}
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        e2e_spawn "xvfb-$n" Xvfb ":$n" -noreset -screen 0 "${size}x24" -nolisten tcp
        wait_until 15 x_settled "$n" "$E2E_PID" || true
        if x_owned "$n" "$E2E_PID" >/dev/null 2>&1; then
            display=:$n
            break
        fi
        e2e_log "Xvfb attempt $attempt on :$n failed"
        kill "$E2E_PID" 2>/dev/null || true
        e2e_reap "$E2E_PID" || true
    done
    [ -n "$display" ] || e2e_fail "Xvfb did not start"
    export DISPLAY=$display
    $window_manager || return 0
    e2e_spawn openbox env HOME="$E2E_TMP" openbox --sm-disable
    wait_until 15 wm_running || e2e_fail "openbox did not start"
}

# --- X session manager --------------------------------------------------------

# start_xsm: xsm, the X session manager, on the test's display, with its home
# and ICE authority in the test's folder; exports SESSION_MANAGER and
# ICEAUTHORITY for the programs started after it and sets XSM_PID, XSM_LOG.
# Its one start-up command only tells where it listens. SIGTERM makes it end
# the session: every client is asked to save, then told to die.
start_xsm()
{
    local home
    home=$(mktemp -d "$E2E_TMP/xsm-home.XXXXXX")
    printf '#!/bin/sh\necho "$SESSION_MANAGER" >"$HOME/address.new" && mv "$HOME/address.new" "$HOME/address"\n' \
        >"$home/announce"
    chmod +x "$home/announce"
    echo "$home/announce" >"$home/.xsmstartup"
    export ICEAUTHORITY=$home/.ICEauthority
    # Its log, written through stdio, comes line by line only with stdbuf.
    e2e_spawn "${home##*/}" env HOME="$home" stdbuf -oL xsm -verbose
    XSM_PID=$E2E_PID
    XSM_LOG=$E2E_TMP/${home##*/}.log
    wait_until 15 test -s "$home/address" || e2e_fail "xsm did not start"
    SESSION_MANAGER=$(cat "$home/address")
    export SESSION_MANAGER
}

# xsm_has_client: a client has registered with the session manager.
xsm_has_client() { grep -q 'REGISTER CLIENT' "$XSM_LOG"; }

# xsm_click <window name> <x> <y>: clicks the middle of the widget at x,y in
# the xsm window of that name (its Athena widgets are unnamed X windows,
# found by their place in the window's form).
xsm_click()
{
    local window x y
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1) || return 1
    xdotool windowactivate --sync "$window" 2>/dev/null || return 1 # above the windows of the test
    read -r x y < <(xwininfo -tree -id "$window" |
        awk -v at="+$2+$3" '$0 ~ /has no name/ && index($0, at " ") {
            split($(NF-1), size, "[x+]"); split($NF, abs, "+"); print abs[2] + int(size[1] / 2), abs[3] + int(size[2] / 2) }' |
        head -n 1) || return 1
    [ -n "$x" ] || return 1
    xdotool mousemove --sync "$x" "$y" click 1
}

# xsm_checkpoint <session name>: a checkpoint from xsm's window with its
# default options, save type Both (the programs commit their data, as at the
# start of a logout) and any interaction; waits until every client is done.
xsm_checkpoint()
{
    local done_before
    done_before=$(grep -c 'All clients issued SAVE YOURSELF DONE' "$XSM_LOG" || true)
    wait_until 10 xsm_click 'xsm: Default' 4 35 || e2e_fail "xsm's Checkpoint button was not found"
    wait_until 10 xdotool search --onlyvisible --name '^Checkpoint$' || e2e_fail "xsm showed no checkpoint dialog"
    xsm_click Checkpoint 123 4 || e2e_fail "xsm's session name field was not found"
    xdotool type "$1"
    xsm_click Checkpoint 4 123 || e2e_fail "the dialog's Checkpoint button was not found"
    wait_until 10 grep -q 'Save Type = Both' "$XSM_LOG" || e2e_fail "xsm sent no save of type Both"
    wait_until 10 xsm_clients_done "$done_before" || e2e_fail "the checkpoint did not complete"
}

xsm_clients_done() { [ "$(grep -c 'All clients issued SAVE YOURSELF DONE' "$XSM_LOG")" -gt "$1" ]; }

# --- Wayland --------------------------------------------------------------------

# start_weston: a headless weston compositor of this test's own, in a private
# runtime folder; exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY, and unsets
# DISPLAY so that nothing reaches an X server by mistake.
start_weston()
{
    local runtime=$E2E_TMP/wayland-runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-infuzo
    unset DISPLAY
    e2e_spawn weston weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
        --width=1024 --height=768
    wait_until 15 test -S "$runtime/$WAYLAND_DISPLAY" || e2e_fail "weston did not start"
}

# --- Windows ------------------------------------------------------------------

# visible_windows <pid>: the mapped top-level windows of a process.
visible_windows() { xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null || true; }

window_name() { xdotool getwindowname "$1" 2>/dev/null; }

window_state() { xprop -id "$1" _NET_WM_STATE WM_STATE 2>/dev/null; }

is_minimised() { window_state "$1" | grep -Eq '_NET_WM_STATE_HIDDEN|window state: Iconic'; }

is_normal() { window_state "$1" | grep -q 'window state: Normal' && ! is_minimised "$1"; }

is_above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }

has_name() { [ "$(window_name "$1")" = "$2" ]; }

active_window_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# True once the process has ended (also while it waits, a zombie, to be reaped).
process_gone()
{
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) } # the state follows the command name in parentheses
    [[ $stat == Z* ]]
}

# --- The program --------------------------------------------------------------

# seed_preset <value>: a fresh settings folder whose file holds the preset.
seed_preset()
{
    export XDG_CONFIG_HOME
    XDG_CONFIG_HOME=$(mktemp -d "$E2E_TMP/config.XXXXXX")
    mkdir -p "$XDG_CONFIG_HOME/Quellin"
    printf '[General]\nPreset=%s\n' "$1" >"$XDG_CONFIG_HOME/Quellin/Infuzo.conf"
}

stored_preset() { sed -n 's/^Preset=//p' "$XDG_CONFIG_HOME/Quellin/Infuzo.conf"; }

first_window() { visible_windows "$1" | head -n 1 | grep .; }

# start_infuzo <program> [arguments...]: starts it on the test's display, with its sound
# messages on, and waits until its window has the focus. Sets INFUZO_PID,
# INFUZO_LOG and MAIN_WINDOW.
start_infuzo()
{
    local runtime=$E2E_TMP/runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    INFUZO_LOG=$E2E_TMP/infuzo-$((${#e2e_pids[@]})).log
    # --default-signal: Ctrl+C reaches it as from a terminal; a background job
    # of a script would otherwise start with SIGINT ignored.
    env --default-signal=INT QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" QT_LOGGING_RULES="infuzo.sound.info=true" \
        "$@" >"$INFUZO_LOG" 2>&1 &
    INFUZO_PID=$!
    e2e_pids+=("$INFUZO_PID")
    wait_until 20 first_window "$INFUZO_PID" || e2e_fail "the program showed no window"
    MAIN_WINDOW=$(first_window "$INFUZO_PID")
    wait_until 10 active_window_is "$MAIN_WINDOW" || e2e_fail "the program's window did not get the focus"
}

# wait_for_exit <seconds>: the program ends in time, with status 0.
wait_for_exit()
{
    wait_until "$1" process_gone "$INFUZO_PID" || return 1
    e2e_reap "$INFUZO_PID"
}

# close_infuzo: closes the active window the way a user does, with Alt+F4
# through the window manager, and waits until the program has ended (with
# status 0). Right after a window appears openbox now and then drops the
# first Alt+F4, so it is pressed again while the program still runs.
close_infuzo()
{
    for _ in 1 2 3; do
        xdotool key alt+F4
        if wait_until 3 process_gone "$INFUZO_PID"; then
            e2e_reap "$INFUZO_PID"
            return
        fi
    done
    return 1
}

# alert_window: the visible window of the program, other than the timer
# window, titled "Infuzo".
alert_window()
{
    local w
    for w in $(visible_windows "$INFUZO_PID"); do
        if [ "$w" != "$MAIN_WINDOW" ] && has_name "$w" Infuzo; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# sound_messages [text]: the program's messages about sound (all, or those
# that are exactly the text).
sound_messages()
{
    local lines
    lines=$(sed -n 's/^infuzo\.sound: //p' "$INFUZO_LOG")
    if [ $# -gt 0 ]; then
        grep -Fx -- "$1" <<<"$lines" || true
    else
        echo "$lines"
    fi
}
