# Helpers of the end-to-end tests on the desktops people run: KWin (Plasma) on
# Wayland and X11, mutter and GNOME Shell on Wayland (bash; sourced after
# lib.sh, not run).
#
# Each start_<desktop> starts the compositor of Debian's own package on a
# private session bus, in a private home and runtime folder, with real input
# devices of the compositor's own (KWin's fake input, mutter's remote desktop
# session, XTEST on X11), and registers it with e2e_spawn, so that the test's
# cleanup stops it. Where the compositor is not installed the test ends as
# skipped, with one line. They set:
#
#   DESKTOP        kwin-wayland, kwin-x11, mutter or gnome-shell
#   SCREEN_SIZE    the screen's size, WxH
#   QT_QPA_PLATFORM the platform the program is to use there
#
# and the functions below then work on that desktop:
#
#   desktop_key NAME...    presses and releases keys (X11 keysym names)
#   desktop_click X Y      clicks the left button at X,Y of the screen
#   desktop_windows PID    one line a window of the process: title TAB states TAB x y w h
#                          (states: active, minimized, above (X11 only), or -; the
#                          frame's place and size, or "?" where the desktop tells no one)

SCREEN_SIZE=1280x800
E2E_DIR=$(dirname "${BASH_SOURCE[0]}")

# e2e_skip <reason>: ends the test as skipped (status 77, which ctest reports
# as a skip), with one line.
e2e_skip()
{
    echo "SKIP: $*"
    exit 77
}

# need_program <program> <Debian package>: skips the test without the program.
need_program() { command -v "$1" >/dev/null || e2e_skip "$1 is not installed (Debian package $2)"; }

# private_home: home, settings, data, cache and runtime folders of the test's
# own for the desktop and everything it starts. The session bus hands the
# same home to the services it starts.
private_home()
{
    export HOME=$E2E_TMP XDG_RUNTIME_DIR=$E2E_TMP/desktop-runtime
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
    mkdir -p "$HOME/.config" "$HOME/.local/share/applications" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
}

socket_ready() { [ -S "$XDG_RUNTIME_DIR/$1" ]; }

# --- KWin on Wayland ------------------------------------------------------------

# start_kwin_wayland [kwin-input]: kwin_wayland on a virtual screen. The
# packaged binary carries a file capability (cap_sys_resource) that a machine
# which grants none refuses to run ("Operation not permitted"); a copy without
# it, in the test's folder, runs alike. KWin offers its fake input and window
# list only to a program whose desktop entry lists them; kwin-input, where
# given, gets one (and the test is skipped where it was not built).
start_kwin_wayland()
{
    local input=${1:-} kwin=$E2E_TMP/kwin_wayland
    need_program kwin_wayland kwin-wayland
    DESKTOP="kwin-wayland" KWIN_INPUT=$input
    private_home
    if [ $# -gt 0 ]; then
        [ -x "$input" ] || e2e_skip "kwin-input was not built (wayland-scanner, plasma-wayland-protocols, wayland-protocols)"
        printf '[Desktop Entry]\nType=Application\nName=kwin-input\nNoDisplay=true\nExec=%s\nX-KDE-Wayland-Interfaces=%s\n' \
            "$(readlink -f "$input")" org_kde_kwin_fake_input,org_kde_plasma_window_management \
            >"$HOME/.local/share/applications/kwin-input.desktop"
    fi
    start_session_bus
    cp "$(command -v kwin_wayland)" "$kwin"
    export WAYLAND_DISPLAY=wayland-infuzo
    local width=${SCREEN_SIZE%x*} height=${SCREEN_SIZE#*x}
    e2e_spawn kwin env KWIN_COMPOSE=Q "$kwin" --virtual --width "$width" --height "$height" \
        --socket "$WAYLAND_DISPLAY" --no-lockscreen --no-global-shortcuts --no-kactivities
    wait_until 15 socket_ready "$WAYLAND_DISPLAY" || e2e_fail "kwin_wayland did not start"
    if [ -n "$KWIN_INPUT" ]; then
        wait_until 15 "$KWIN_INPUT" windows || e2e_fail "KWin does not offer kwin-input its window list"
        e2e_spawn input-device "$KWIN_INPUT" hold # the seat's pointer, for the whole test
        wait_until 10 grep -q holding "$E2E_TMP/input-device.log" || e2e_fail "kwin-input holds no device"
    fi
    export QT_QPA_PLATFORM=wayland
}

kwin_wayland_windows()
{
    "$KWIN_INPUT" windows | awk -F '\t' -v pid="$1" '$1 == pid { print $4 "\t" $2 "\t" $3 }'
}

# --- KWin on X11 ------------------------------------------------------------------

# start_kwin_x11: Xvfb with kwin_x11 as its window manager.
start_kwin_x11()
{
    need_program kwin_x11 kwin-x11
    DESKTOP="kwin-x11"
    private_home
    start_x --no-window-manager "$SCREEN_SIZE"
    start_session_bus # after X: the services it starts (KWin's shortcuts) find the display
    e2e_spawn kwin env KWIN_COMPOSE=N kwin_x11 --replace
    wait_until 15 wm_running || e2e_fail "kwin_x11 did not start"
    export QT_QPA_PLATFORM=xcb
}

# x11_windows <pid | title>: the shown or minimised (unmapped, WM_STATE
# Iconic) top-level windows of the process, or of that title, for a program
# that gives no process number (xmessage); a window that was never shown has
# no WM_STATE.
x11_windows()
{
    local w state geometry search=(--name "^$1\$")
    [[ $1 =~ ^[0-9]+$ ]] && search=(--all --pid "$1" --name .)
    for w in $(xdotool search "${search[@]}" 2>/dev/null); do
        state=$(xprop -id "$w" _NET_WM_STATE WM_STATE 2>/dev/null) || continue
        grep -Eq 'window state: (Normal|Iconic)' <<<"$state" || continue
        geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | awk -F= '{v[$1]=$2} END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }')
        printf '%s\t%s\t%s\n' "$(window_name "$w")" "$(
            states=()
            [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ] && states+=(active)
            grep -Eq '_NET_WM_STATE_HIDDEN|window state: Iconic' <<<"$state" && states+=(minimized)
            grep -q _NET_WM_STATE_ABOVE <<<"$state" && states+=(above)
            [ ${#states[@]} -gt 0 ] && (IFS=,; echo "${states[*]}") || echo -
        )" "$geometry"
    done
}

# --- mutter and GNOME Shell -----------------------------------------------------

# The settings the desktops read at their start: no animations (a minimise
# takes effect at once), and mutter places a new window in the middle of the
# screen, where plain mutter's test finds it (it can list no windows).
gnome_settings()
{
    export GSETTINGS_BACKEND=keyfile
    mkdir -p "$HOME/.config/glib-2.0/settings"
    printf '[org/gnome/desktop/interface]\nenable-animations=false\n\n[org/gnome/mutter]\ncenter-new-windows=true\n' \
        >"$HOME/.config/glib-2.0/settings/keyfile"
}

bus_has() { dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'; }

# serve_input_devices: a remote desktop session for the whole test, whose
# keyboard and pointer desktop_key and desktop_click work through two named
# pipes; the seat has them all the time, as a desktop's has.
serve_input_devices()
{
    wait_until 15 bus_has org.gnome.Mutter.RemoteDesktop || e2e_fail "$DESKTOP offers no remote desktop session"
    INPUT_REQUESTS=$E2E_TMP/input-requests INPUT_REPLIES=$E2E_TMP/input-replies
    mkfifo "$INPUT_REQUESTS" "$INPUT_REPLIES"
    e2e_spawn input-devices env MUTTER_INPUT_SCREEN="$SCREEN_SIZE" \
        /usr/bin/python3 "$E2E_DIR/mutter-input.py" serve "$INPUT_REQUESTS" "$INPUT_REPLIES"
    INPUT_PID=$E2E_PID
}

# mutter_input <command...>: one command to the served devices, done when it returns.
mutter_input()
{
    local reply
    process_gone "$INPUT_PID" && e2e_fail "the input devices are gone: $(cat "$E2E_TMP/input-devices.log")"
    echo "$*" >"$INPUT_REQUESTS"
    read -r reply <"$INPUT_REPLIES"
    [ "$reply" = ok ] || e2e_fail "mutter-input: $reply"
}

# start_mutter: mutter alone, headless, on a virtual monitor; its windows
# are followed through AT-SPI (start_a11y), as mutter lists them to no one.
start_mutter()
{
    need_program mutter mutter
    DESKTOP="mutter"
    private_home
    gnome_settings
    start_session_bus
    start_a11y
    export WAYLAND_DISPLAY=wayland-infuzo
    e2e_spawn mutter mutter --headless --wayland --no-x11 --virtual-monitor "$SCREEN_SIZE" \
        --wayland-display "$WAYLAND_DISPLAY"
    wait_until 15 socket_ready "$WAYLAND_DISPLAY" || e2e_fail "mutter did not start"
    serve_input_devices
    export QT_QPA_PLATFORM=wayland
}

shell_eval()
{
    local reply
    reply=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
    [[ $reply == "(true, "* ]] || return 1
    # (true, '"text"'): the result in JSON, in a GVariant string
    reply=${reply#"(true, "}
    /usr/bin/python3 -c 'import ast, json, sys; print(json.loads(ast.literal_eval(sys.argv[1])))' "${reply%)}"
}

overview_hidden() { [ "$(shell_eval 'Main.overview.visible')" = False ]; }

# start_gnome_shell: GNOME Shell, headless, on a virtual monitor. Its
# notification service is a program of its own (gjs), which the session bus
# starts; the system bus it asks for is a second private bus. Unsafe mode lets
# the test read the shell's window list and notifications (org.gnome.Shell.Eval);
# it changes nothing of how windows are handled. The shell starts in its
# overview, which Escape leaves.
start_gnome_shell()
{
    need_program gnome-shell gnome-shell
    need_program gjs gjs
    DESKTOP="gnome-shell"
    private_home
    gnome_settings
    start_session_bus
    local system=unix:path=$E2E_TMP/system-bus
    e2e_spawn system-bus dbus-daemon --session --nofork --nopidfile --nosyslog --address="$system"
    export DBUS_SYSTEM_BUS_ADDRESS=$system
    export WAYLAND_DISPLAY=wayland-infuzo
    e2e_spawn gnome-shell gnome-shell --headless --wayland --no-x11 --virtual-monitor "$SCREEN_SIZE" \
        --wayland-display "$WAYLAND_DISPLAY" --unsafe-mode
    wait_until 30 shell_eval 1 || e2e_fail "GNOME Shell did not start"
    serve_input_devices
    desktop_key Escape
    wait_until 10 overview_hidden || e2e_fail "GNOME Shell stayed in its overview"
    export QT_QPA_PLATFORM=wayland
}

# (gdbus reads backslashes in its arguments: tabs and newlines are made in JS.)
gnome_shell_windows()
{
    shell_eval "const tab = String.fromCharCode(9), newline = String.fromCharCode(10);
        global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === $1)
        .map(w => { const r = w.get_frame_rect(); const s = [];
            if (w.has_focus()) s.push('active'); if (w.minimized) s.push('minimized');
            return [w.get_title(), s.join(',') || '-', [r.x, r.y, r.width, r.height].join(' ')].join(tab); })
        .join(newline)"
}

# --- The desktop's input and window list ------------------------------------------

desktop_key()
{
    case $DESKTOP in
        kwin-wayland) "$KWIN_INPUT" key "$@" ;;
        kwin-x11) xdotool key --delay 50 "$@" ;;
        mutter | gnome-shell) mutter_input key "$@" ;;
    esac
}

desktop_click()
{
    case $DESKTOP in
        kwin-wayland) "$KWIN_INPUT" click "$1" "$2" ;;
        kwin-x11) xdotool mousemove "$1" "$2" sleep 0.05 click 1 ;; # (--sync would wait for ever where the pointer is already)
        mutter | gnome-shell) mutter_input click "$1" "$2" ;;
    esac
}

desktop_windows()
{
    case $DESKTOP in
        kwin-wayland) kwin_wayland_windows "$1" ;;
        kwin-x11) x11_windows "$1" ;;
        gnome-shell) gnome_shell_windows "$1" ;;
        mutter) a11y_windows "$1" ;;
    esac
}

# a11y_windows <pid>: the windows as the log of watch_windows has followed
# them (AT-SPI's own calls are too slow to catch each second), or as AT-SPI
# lists them before the log is there.
a11y_windows()
{
    local log=$E2E_TMP/windows-$1.log
    if [ ! -s "$log" ]; then
        /usr/bin/python3 "$E2E_DIR/atspi.py" "$1" windows 2>/dev/null | awk -F '\t' '{ print $1 "\t" $2 "\t?" }'
        return
    fi
    awk -F '|' '
        $1 == "name" { title[$2] = $3; if (!($2 in active)) active[$2] = "-" }
        $1 == "activate" { active[$2] = "active" }
        $1 == "deactivate" { active[$2] = "-" }
        END { for (role in title) print title[role] "\t" active[role] "\t?" }' "$log"
}

# watch_windows <pid>: starts the log a11y_windows reads (on plain mutter).
watch_windows()
{
    local log=$E2E_TMP/windows-$1.log
    e2e_spawn "windows-$1" /usr/bin/python3 "$E2E_DIR/atspi.py" "$1" watch
    wait_until 10 test -s "$log" || e2e_fail "AT-SPI did not report the windows of process $1"
}
