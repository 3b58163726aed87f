#!/usr/bin/env bash
# End to end: the real program under Xvfb and openbox, driven by keys the way
# a user drives it, with no sound server.
#
#   timer.sh <path of infuzo>
#
# 1. Each step key moves the preset, which the program stores when its window
#    is closed in Idle; the + and - of the main keyboard are no step keys.
# 2. A whole steep: keys, Enter, the window minimised with the remaining time
#    in its title, the alert on top at zero (and one beep, as there is no
#    sound server), Enter on the alert ends the program, the preset is kept.
# 3. Enter and Space on the timer window restored during a countdown do not
#    stop it: no button holds the focus while Start is disabled.
# 4. Minimised, the window keeps both its names current; brought back and
#    minimised again from outside, the program still knows its window's state:
#    Stop and Start minimise it again, and at zero it comes back.
# 5. Shown while the desktop is shown (openbox unmaps it, its state stays
#    Normal), the window comes back at zero all the same.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: timer.sh <path of infuzo>}

# seed, keys, preset stored at the end
step_key_cases=(
    "30|Page_Up|45"
    "30|KP_Add|45"
    "30|Page_Down|15"
    "30|KP_Subtract|15"
    "30|plus minus|30"
)

check_step_key()
{
    local seed=$1 keys=$2 expected=$3 stored
    seed_preset "$seed"
    start_infuzo "$infuzo"
    # shellcheck disable=SC2086 # one key name per word
    xdotool key --delay 30 $keys
    close_infuzo || e2e_fail "[$keys] the program did not end when its window was closed"
    stored=$(stored_preset)
    [ "$stored" = "$expected" ] || e2e_fail "[$keys] from $seed: stored preset is '$stored', expected $expected"
    e2e_log "ok: $keys from $seed gives $expected"
}

# Watches the titles of the timer window until the alert appears: only the
# caption or countdown titles, the time never going up, and at least one
# title with time left while the window is minimised. The state is read
# after the title, as the window may be restored in between.
watch_countdown()
{
    local title minimised left last=9 seen=0 deadline=$((SECONDS + 20))
    until alert_window >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no alert within 20 s"
        title=$(window_name "$MAIN_WINDOW") || true
        minimised=false
        is_minimised "$MAIN_WINDOW" && minimised=true
        if [[ $title =~ ^Infuzo\ -\ \[00:0([0-5])\]$ ]]; then
            left=${BASH_REMATCH[1]}
            [ "$left" -le "$last" ] || e2e_fail "the time went up: $title after 00:0$last"
            if $minimised && [ "$left" -gt 0 ]; then
                [ "$left" -lt "$last" ] && e2e_log "minimised: $title"
                seen=$((seen + 1))
            fi
            last=$left
        elif [ "$title" != "Infuzo 1.4" ]; then
            e2e_fail "unexpected title '$title' while the countdown runs"
        fi
        sleep 0.05
    done
    [ "$seen" -gt 0 ] || e2e_fail "never saw the minimised window with the remaining time"
}

check_whole_steep()
{
    # A preset below the step bounds is taken as it is: a steep of 5 s.
    seed_preset 5
    start_infuzo "$infuzo"
    has_name "$MAIN_WINDOW" "Infuzo 1.4" || e2e_fail "idle title is '$(window_name "$MAIN_WINDOW")'"
    xdotool key --delay 30 Page_Up KP_Add Page_Down KP_Subtract Return
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "Enter did not minimise the window"
    watch_countdown

    local alert
    alert=$(alert_window)
    is_above "$alert" || e2e_fail "the alert is not above other windows: $(window_state "$alert")"
    wait_until 10 is_normal "$MAIN_WINDOW" || e2e_fail "the timer window was not restored"
    has_name "$MAIN_WINDOW" "Infuzo - [00:00]" || e2e_fail "title at zero is '$(window_name "$MAIN_WINDOW")'"
    wait_until 10 active_window_is "$alert" || e2e_fail "the alert does not have the focus"
    e2e_log "alert shown: '$(window_name "$alert")', above, focused"

    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"
    [ "$(stored_preset)" = 5 ] || e2e_fail "stored preset is '$(stored_preset)', expected 5"
    [ "$(sound_messages beep | wc -l)" -eq 1 ] || e2e_fail "expected one beep, got: $(sound_messages)"
    e2e_log "ok: whole steep of 5 s, one beep, preset kept"
}

check_keys_while_counting()
{
    seed_preset 5
    start_infuzo "$infuzo"
    xdotool key Return
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "Enter did not minimise the window"
    xdotool windowactivate "$MAIN_WINDOW"
    wait_until 10 is_normal "$MAIN_WINDOW" || e2e_fail "the timer window could not be restored"
    wait_until 10 active_window_is "$MAIN_WINDOW" || e2e_fail "the restored window has no focus"
    xdotool key --delay 30 Return space KP_Enter
    [[ $(window_name "$MAIN_WINDOW") == "Infuzo - ["* ]] ||
        e2e_fail "the countdown stopped: title '$(window_name "$MAIN_WINDOW")'"
    wait_until 15 alert_window || e2e_fail "the countdown did not reach the alert"
    wait_until 10 active_window_is "$(alert_window)" || e2e_fail "the alert does not have the focus"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"
    e2e_log "ok: Enter and Space on the restored window leave the countdown running"
}

# Both names of the window, the legacy and the UTF-8 one, show the same title.
names_agree()
{
    local names
    names=$(xprop -id "$1" WM_NAME _NET_WM_NAME 2>/dev/null | sed 's/^[^=]*= //' | sort -u)
    [[ $names == \"Infuzo\ -\ \[* ]] && [ "$(wc -l <<<"$names")" -eq 1 ]
}

# Clicks Stop; true once the countdown has stopped. A click that comes just
# after the window is mapped again may be lost, so the caller repeats it.
stop_clicked()
{
    xdotool mousemove --sync --window "$MAIN_WINDOW" 184 96 click 1
    sleep 0.2
    has_name "$MAIN_WINDOW" "Infuzo 1.4"
}

# A window manager still busy with the window may drop a request; these ask
# once more on each call.
restored_from_outside()
{
    xdotool windowactivate "$MAIN_WINDOW" 2>/dev/null
    sleep 0.2
    is_normal "$MAIN_WINDOW"
}

minimised_from_outside()
{
    xdotool windowminimize "$MAIN_WINDOW"
    sleep 0.2
    is_minimised "$MAIN_WINDOW"
}

check_minimise_cycles()
{
    seed_preset 8
    start_infuzo "$infuzo"
    xdotool key Return
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "Enter did not minimise the window"
    wait_until 3 names_agree "$MAIN_WINDOW" ||
        e2e_fail "the names differ while minimised: $(xprop -id "$MAIN_WINDOW" WM_NAME _NET_WM_NAME)"

    wait_until 10 restored_from_outside || e2e_fail "the timer window could not be restored"
    wait_until 10 active_window_is "$MAIN_WINDOW" || e2e_fail "the restored window has no focus"
    wait_until 5 stop_clicked || e2e_fail "Stop did not stop the countdown"
    xdotool key Return
    wait_until 10 is_minimised "$MAIN_WINDOW" ||
        e2e_fail "after a restore from outside, Start did not minimise the window: $(window_state "$MAIN_WINDOW")"

    wait_until 10 restored_from_outside || e2e_fail "the timer window could not be restored again"
    wait_until 10 minimised_from_outside || e2e_fail "the window manager could not minimise the window"
    wait_until 15 alert_window || e2e_fail "the countdown did not reach the alert"
    wait_until 10 is_normal "$MAIN_WINDOW" || e2e_fail "the timer window was not restored at zero"
    wait_until 10 active_window_is "$(alert_window)" || e2e_fail "the alert does not have the focus"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"
    e2e_log "ok: minimised and restored from outside, the program follows its window's state"
}

# The window is mapped: shown on the screen, not merely Normal in its state.
is_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

desktop_shown_from_outside()
{
    wmctrl -k on
    sleep 0.2
    ! is_mapped "$MAIN_WINDOW"
}

check_back_after_show_desktop()
{
    seed_preset 8
    start_infuzo "$infuzo"
    xdotool key Return
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "Enter did not minimise the window"
    wait_until 10 restored_from_outside || e2e_fail "the timer window could not be restored"
    wait_until 10 desktop_shown_from_outside || e2e_fail "showing the desktop left the window mapped"
    is_normal "$MAIN_WINDOW" || e2e_fail "the hidden window's state is not Normal: $(window_state "$MAIN_WINDOW")"
    alert_window >/dev/null && e2e_fail "the countdown ended before the desktop was shown"

    wait_until 15 alert_window || e2e_fail "the countdown did not reach the alert"
    wait_until 10 is_mapped "$MAIN_WINDOW" || e2e_fail "the timer window stayed hidden at zero"
    wait_until 10 is_normal "$MAIN_WINDOW" || e2e_fail "the timer window was not restored at zero"
    wait_until 10 active_window_is "$(alert_window)" || e2e_fail "the alert does not have the focus"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"
    e2e_log "ok: shown when the desktop was shown, the window comes back at zero"
}

e2e_init
start_x
no_pulse
for row in "${step_key_cases[@]}"; do
    IFS='|' read -r seed keys expected <<<"$row"
    check_step_key "$seed" "$keys" "$expected"
done
check_whole_steep
check_keys_while_counting
check_minimise_cycles
check_back_after_show_desktop
