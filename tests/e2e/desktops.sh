#!/usr/bin/env bash
# End to end on a desktop people run, from Debian's own packages, with real
# keyboard and pointer input (see desktoplib.sh):
#
#   desktops.sh <desktop> <path of infuzo> [<path of kwin-input>]
#
# desktop: kwin-wayland (Plasma on Wayland), kwin-x11 (Plasma on X11), mutter,
# gnome-shell (GNOME on Wayland). Two steeps of five seconds:
#
# 1. By the keyboard: Enter presses Start; the timer window is minimised and
#    stays so, while its title counts down each second; at zero the alert has
#    the keyboard focus and the timer window is back; the notification reaches
#    the desktop's service; Enter on the alert ends the program (status 0).
# 2. By the pointer, while the user works in another program's window: a click
#    on Start minimises; at zero the alert has the focus, and the timer window
#    is back on KWin but stays minimised on mutter and GNOME Shell (where the
#    shell says in a notification that it is ready); after a click into the
#    other window, a click on the notification brings the alert forward; a
#    click on OK ends the program.
#
# Where the desktop says how its windows are (KWin's window list, GNOME
# Shell's, X11's properties), the states are read there. Plain mutter lists
# its windows to no one: there the windows' focus is followed through AT-SPI
# (the focus the compositor gives them), and "minimised and stays so" is read
# as "loses the focus and gets it back at zero only". The notification goes to
# GNOME Shell's own service; on KWin, whose notifications Plasma's shell shows
# (not installed here), to the fake service, clicked with a token KWin hands
# out as it does to Plasma's shell. Plain mutter has no notification service.
#
# At the end one line a behaviour, "RESULT|desktop|behaviour|yes", which the
# README's table of desktops reports.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktoplib.sh"

desktop=${1:?usage: desktops.sh <desktop> <path of infuzo> [<path of kwin-input>]}
infuzo=${2:?usage: desktops.sh <desktop> <path of infuzo> [<path of kwin-input>]}
fake=$E2E_DIR/fake-notifications.py

# The client areas and the middle of the buttons clicked, from app/f_infuzo.cpp
# and app/f_infuzo2.cpp.
main_size=(248 120)
start_button=(64 96)
alert_size=(392 112)
ok_button=(196 84)
# The frames plain mutter gives them (Qt draws the decoration) and the other
# program's window, placed in the middle of the screen (gnome_settings).
declare -A mutter_frames=([main]="254 153" [alert]="398 145" [other]="200 200")

results=()
result() { results+=("RESULT|$DESKTOP|$1|yes"); e2e_log "ok: $1"; }

e2e_init
if [ "$desktop" = kwin-x11 ]; then
    need_program xmessage x11-utils
else
    need_program weston-flower weston
fi
case $desktop in
    kwin-wayland) start_kwin_wayland "${3:-}" ;;
    kwin-x11) start_kwin_x11 ;;
    mutter) start_mutter ;;
    gnome-shell) start_gnome_shell ;;
    *) e2e_fail "unknown desktop $desktop" ;;
esac
e2e_log "$DESKTOP is up"

# --- The program's windows -------------------------------------------------------

# window <main|alert>: the desktop's line of that window of the program.
window()
{
    desktop_windows "$INFUZO_PID" | awk -F '\t' -v which="$1" \
        '(which == "alert" && $1 == "Infuzo") || (which == "main" && $1 ~ /^Infuzo ./) { print; exit }'
}

# has_state <main|alert> <active|minimized>
has_state()
{
    local states
    states=$(window "$1" | cut -f 2) && [[ ,$states, == *,$2,* ]]
}

is_shown() { [ -n "$(window "$1")" ]; }
title_is() { [ "$(window main | cut -f 1)" = "$1" ]; }
counting() { [[ "$(window main | cut -f 1)" == "Infuzo - ["* ]]; }

# frame <main|alert|other>: x y w h of the frame, decoration included.
frame()
{
    local line
    if [ "$DESKTOP" = mutter ]; then
        read -r w h <<<"${mutter_frames[$1]}"
        echo "$(((${SCREEN_SIZE%x*} - w) / 2)) $(((${SCREEN_SIZE#*x} - h) / 2)) $w $h"
        return
    fi
    if [ "$1" = other ]; then
        line=$(other_windows | head -n 1)
    else
        line=$(window "$1")
    fi
    cut -f 3 <<<"$line"
}

# click_in <main|alert> <client x> <client y>: a click at that point of the
# window's client area. A decoration has borders of one width at the sides
# and the bottom; the rest of the height is its title bar.
click_in()
{
    local x y w h cw ch border
    read -r x y w h < <(frame "$1")
    [ -n "$h" ] || e2e_fail "no place known for the $1 window"
    if [ "$1" = main ]; then cw=${main_size[0]} ch=${main_size[1]}; else cw=${alert_size[0]} ch=${alert_size[1]}; fi
    border=$(((w - cw) / 2))
    desktop_click $((x + border + $2)) $((y + h - ch - border + $3))
}

# click_other: a click into the other program's window, near its bottom,
# where neither of the program's windows covers it.
click_other()
{
    local x y w h
    read -r x y w h < <(frame other)
    desktop_click $((x + w / 2)) $((y + h - 12))
}

# --- Focus on plain mutter, through AT-SPI ------------------------------------------

watch_focus()
{
    [ "$DESKTOP" = mutter ] || return 0
    watch_windows "$INFUZO_PID"
    FOCUS_LOG=$E2E_TMP/windows-$INFUZO_PID.log
}

# focus_events_since <line>: the window events after that many lines.
focus_events_since() { tail -n +"$(($1 + 1))" "$FOCUS_LOG"; }
focus_lines() { wc -l <"$FOCUS_LOG"; }

main_minimised()
{
    if [ "$DESKTOP" = mutter ]; then
        ! has_state main active && ! focus_events_since "$START_LINE" | grep -q '^activate|filler|'
    else
        has_state main minimized
    fi
}

main_back()
{
    if [ "$DESKTOP" = mutter ]; then
        focus_events_since "$ZERO_LINE" | grep -q '^activate|filler|'
    else
        ! has_state main minimized && is_shown main
    fi
}

# --- The steps --------------------------------------------------------------------

# start_program <run> <seconds>
start_program()
{
    NOTIFY_CALLS=$([ -n "${CALLS:-}" ] && notify_calls || echo 0)
    seed_preset "$2"
    INFUZO_LOG=$E2E_TMP/infuzo-$1.log
    env QT_LOGGING_RULES="infuzo.*=true" "$infuzo" >"$INFUZO_LOG" 2>&1 &
    INFUZO_PID=$!
    e2e_pids+=("$INFUZO_PID")
    wait_until 20 is_shown main || e2e_fail "the timer window did not come up: $(desktop_windows "$INFUZO_PID")"
    wait_until 10 has_state main active || e2e_fail "the timer window has no focus: $(window main)"
    # Qt's Wayland plugin makes a window active only after a roundtrip to the
    # compositor that follows the keyboard focus; a key sent at the moment the
    # compositor shows the window active can reach the program before that,
    # and the activation that then follows can bring the window back up after
    # Start (once in about 30 runs on KWin). No one types that fast: let it
    # settle.
    sleep 0.5
    watch_focus
}

# started <how>: the countdown runs and the timer window went down, and stays
# down past the moment a late activation would bring it back.
started()
{
    wait_until 5 counting || e2e_fail "no countdown after Start by $1: $(window main)"
    wait_until 5 main_minimised || e2e_fail "Start by $1 did not minimise the timer window: $(window main)"
    sleep 0.5
    main_minimised || e2e_fail "the timer window came back after Start by $1: $(window main)"
    result "Start by $1 minimises"
}

# minimised_with_title <title>: the title and the state read together, so
# that a restore at zero, which may follow closely, cannot mix in.
minimised_with_title()
{
    local line
    line=$(window main)
    [ "$(cut -f 1 <<<"$line")" = "$1" ] || return 1
    if [ "$DESKTOP" = mutter ]; then main_minimised; else [[ ,$(cut -f 2 <<<"$line"), == *,minimized,* ]]; fi
}

counted_down()
{
    wait_until 5 minimised_with_title "Infuzo - [00:01]" ||
        e2e_fail "the minimised window's title did not count down to 00:01: $(window main)"
    result "the title counts each second while minimised"
}

# at_zero <yes|no> [circumstance]: the alert has the focus; the timer window
# is back (yes), or stays minimised (no), as the desktop is known to do.
at_zero()
{
    local back=$1 circumstance=${2:-}
    ZERO_LINE=$([ "$DESKTOP" = mutter ] && focus_lines || echo 0)
    wait_until 10 has_state alert active || e2e_fail "the alert does not have the focus: $(desktop_windows "$INFUZO_PID")"
    result "at zero the alert has the focus$circumstance"
    if [ "$QT_QPA_PLATFORM" = xcb ]; then # Wayland has no windows kept above others
        has_state alert above || e2e_fail "the alert is not kept above other windows: $(window alert)"
        result "at zero the alert is kept above other windows$circumstance"
    fi
    if [ "$back" = yes ]; then
        wait_until 5 main_back || e2e_fail "the timer window is not back at zero$circumstance: $(desktop_windows "$INFUZO_PID")"
    else
        sleep 2
        ! main_back || e2e_fail "the timer window came back at zero$circumstance, which $DESKTOP did not allow before"
        if [ "$DESKTOP" = gnome-shell ]; then
            # The refused activation asks for attention, which the shell shows as a notification.
            wait_until 5 eval 'shell_notification_texts | grep -q "“Infuzo - \[00:00\]” is ready"' ||
                e2e_fail "GNOME Shell does not say the timer window is ready: $(shell_notification_texts)"
            result "GNOME Shell says in a notification of its own that the timer window is ready"
        fi
    fi
    results+=("RESULT|$DESKTOP|at zero the timer window is back$circumstance|$back")
    e2e_log "measured: at zero the timer window is back$circumstance: $back"
    has_state alert active || e2e_fail "the alert lost the focus at zero: $(desktop_windows "$INFUZO_PID")"
    title_is "Infuzo - [00:00]" || e2e_fail "the title at zero: $(window main)"
}

ended()
{
    wait_for_exit 10 || e2e_fail "$1 did not end the program with status 0"
    result "$1 ends the program"
}

# --- Notifications ----------------------------------------------------------------

notification_service()
{
    case $DESKTOP in
        gnome-shell) ;; # its own
        kwin-wayland | kwin-x11)
            CALLS=$E2E_TMP/calls.jsonl
            : >"$CALLS"
            e2e_spawn fake /usr/bin/python3 "$fake" "$CALLS" normally
            wait_until 15 bus_has org.freedesktop.Notifications || e2e_fail "the fake notification service did not start"
            ;;
    esac
}

shell_notification_texts() { shell_eval 'Main.messageTray.getSources().flatMap(s => s.notifications.map(n => n.title + ": " + n.bannerBodyText)).join(String.fromCharCode(10))'; }
shell_notification() { shell_eval 'Main.messageTray.getSources().flatMap(s => s.notifications.map(n => n.title)).join(String.fromCharCode(10))'; }
# banner: the notification the shell shows as a banner now, "x y w h title";
# empty while none is shown, or while one slides in or out (its place moves).
banner() { shell_eval 'const t = Main.messageTray, b = t._banner; b && t._notificationState === 2 ? [...b.get_transformed_position(), ...b.get_transformed_size()].map(Math.round).join(" ") + " " + b.notification.title : ""'; }
program_banner() { [ "$(banner | cut -d ' ' -f 5-)" = "Your tea is prepared" ]; }
notify_calls() { grep -c '"call": "Notify"' "$CALLS" || true; }
fake_notified() { [ "$(notify_calls)" -gt "$NOTIFY_CALLS" ]; }

notified()
{
    case $DESKTOP in
        gnome-shell)
            wait_until 10 eval 'shell_notification | grep -Fxq "Your tea is prepared"' ||
                e2e_fail "GNOME Shell shows no notification: '$(shell_notification)'"
            e2e_log "GNOME Shell's notifications: $(shell_notification_texts | paste -sd '|')"
            ;;
        kwin-wayland | kwin-x11) wait_until 10 fake_notified || e2e_fail "no notification" ;;
        mutter) return 0 ;;
    esac
    result "the notification is delivered"
}

click_notification()
{
    local x y w h id token
    case $DESKTOP in
        gnome-shell)
            # The shell shows one banner at a time, in the order the notifications
            # came. Its own notice that the timer window is ready may come first;
            # its banner goes about 2 s after the user's last input (the click
            # into the other window), and the program's follows.
            wait_until 15 program_banner || e2e_fail "GNOME Shell's banner is not the program's: '$(banner)'"
            read -r x y w h title < <(banner)
            desktop_click $((x + w / 2)) $((y + h / 2))
            ;;
        kwin-wayland | kwin-x11)
            id=$(sed -n 's/.*"call": "Notify".*"id": \([0-9]*\).*/\1/p' "$CALLS" | tail -n 1)
            token="fake-token"
            [ "$DESKTOP" = kwin-wayland ] && token=$("$KWIN_INPUT" token example.infuzo.Infuzo)
            dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
                example.infuzo.FakeNotifications.InvokeWithToken uint32:"$id" string:default string:"$token" >/dev/null
            ;;
        mutter) return 0 ;;
    esac
    e2e_log "clicked the notification"
    wait_until 10 has_state alert active ||
        e2e_fail "the click on the notification did not bring the alert forward: $(desktop_windows "$INFUZO_PID")"
    result "a click on the notification brings the alert forward"
}

# --- Another program's window --------------------------------------------------------

# xmessage gives X11 no process number; its window is found by its title.
other_windows()
{
    if [ "$DESKTOP" = kwin-x11 ]; then desktop_windows other; else desktop_windows "$OTHER_PID"; fi
}

other_window()
{
    if [ "$QT_QPA_PLATFORM" = xcb ]; then
        e2e_spawn other xmessage -geometry +40+40 -name other -title other "another program"
    else
        e2e_spawn other weston-flower # drawn once: an animation would keep a busy machine's compositor behind
    fi
    OTHER_PID=$E2E_PID
    [ "$DESKTOP" = mutter ] && { sleep 1; return; }
    wait_until 10 eval '[ -n "$(other_windows)" ]' || e2e_fail "the other program showed no window"
}

other_active()
{
    [ "$DESKTOP" = mutter ] && { ! has_state alert active && ! has_state main active; return; }
    other_windows | cut -f 2 | grep -q active
}

# --- 1. By the keyboard ------------------------------------------------------------------

notification_service
start_program keyboard 5
START_LINE=$([ "$DESKTOP" = mutter ] && focus_lines || echo 0)
desktop_key Return
started "Enter"
counted_down
at_zero yes
notified
desktop_key Return
ended "Enter on the alert"

# --- 2. By the pointer, working in another window ------------------------------------------

# Mutter (GNOME) honours the token Qt asks for with the serial of the last
# input the program had, the Enter on Start in 1; the serial of a click on
# Start it does not: the timer window stays minimised.
case $DESKTOP in
    kwin-wayland | kwin-x11) back_after_work_elsewhere=yes ;;
    mutter | gnome-shell) back_after_work_elsewhere=no ;;
esac
other_window
start_program pointer 5 # time enough to work in the other window before zero
START_LINE=$([ "$DESKTOP" = mutter ] && focus_lines || echo 0)
click_in main "${start_button[@]}"
started "a click"
click_other
wait_until 5 other_active || e2e_fail "the click did not give the other window the focus"
! is_shown alert || e2e_fail "zero came before the click into the other window was done"
at_zero "$back_after_work_elsewhere" ", after a click on Start and a click into another program's window"
notified
if [ "$DESKTOP" != mutter ]; then
    click_other
    wait_until 5 other_active || e2e_fail "the click did not give the other window the focus"
    e2e_log "the other window has the focus"
    click_notification
fi
click_in alert "${ok_button[@]}"
ended "a click on OK"

printf '%s\n' "${results[@]}"
