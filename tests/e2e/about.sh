#!/usr/bin/env bash
# End to end: the caption and the about box of the real program under Xvfb
# and openbox, in English and in Czech.
#
#   about.sh <path of infuzo> [screenshot.png]
#
# For each language: the caption reads "Infuzo 1.4"; F1 opens the about box
# with its caption in that language; Enter closes it, and so does Esc on a
# second F1; the timer window stays. The box's frame is centred on the timer
# window's frame, to a pixel or two. With a second argument the English
# about box is also saved as a picture.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: about.sh <path of infuzo> [screenshot.png]}
screenshot=${2:-}

# locale, about box caption
language_cases=(
    "en_US.UTF-8|About ..."
    "cs_CZ.UTF-8|O programu ..."
)

# about_window <caption>: the program's visible window with that caption.
about_window()
{
    local w
    for w in $(visible_windows "$INFUZO_PID"); do
        if [ "$w" != "$MAIN_WINDOW" ] && has_name "$w" "$1"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

about_closed() { ! about_window "$1" >/dev/null; }

# frame_centre <window>: twice the centre of the window's frame, title bar and
# borders included, as "x y" (twice, so that it stays whole).
frame_centre()
{
    local x y w h left right top bottom
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ -n "$bottom" ] || return 1
    echo $((2 * (x - left) + w + left + right)) $((2 * (y - top) + h + top + bottom))
}

# centred_on <window> <owner>: the frames' centres lie at most 2 pixels apart
# each way.
centred_on()
{
    local wx wy ox oy
    read -r wx wy < <(frame_centre "$1") && read -r ox oy < <(frame_centre "$2") || return 1
    CENTRES="box $((wx / 2)),$((wy / 2)), timer window $((ox / 2)),$((oy / 2))"
    (( (wx - ox) * (wx - ox) <= 16 && (wy - oy) * (wy - oy) <= 16 ))
}

# open_about <caption>: F1, then waits until the box has the focus; sets ABOUT.
open_about()
{
    xdotool key F1
    wait_until 10 about_window "$1" || e2e_fail "F1 showed no window '$1'"
    ABOUT=$(about_window "$1")
    wait_until 10 active_window_is "$ABOUT" || e2e_fail "the about box does not have the focus"
    CENTRES=
    wait_until 5 centred_on "$ABOUT" "$MAIN_WINDOW" || e2e_fail "the about box is not centred: ${CENTRES:-no frame}"
    e2e_log "centred: $CENTRES"
}

check_language()
{
    local locale=$1 caption=$2 key
    seed_preset 180
    LC_ALL='' LC_MESSAGES='' LANG=$locale start_infuzo "$infuzo"
    has_name "$MAIN_WINDOW" "Infuzo 1.4" || e2e_fail "[$locale] caption is '$(window_name "$MAIN_WINDOW")'"

    for key in Return Escape; do
        open_about "$caption"
        if [ -n "$screenshot" ] && [ "$key" = Return ] && [[ $locale == en* ]]; then
            sleep 0.3 # let the box paint
            import -frame -window "$ABOUT" "$screenshot" || e2e_fail "could not save $screenshot"
            e2e_log "saved $screenshot"
        fi
        xdotool key "$key"
        wait_until 10 about_closed "$caption" || e2e_fail "[$locale] $key did not close the about box"
        wait_until 10 active_window_is "$MAIN_WINDOW" || e2e_fail "[$locale] the timer window lost the focus"
    done
    e2e_log "ok: $locale: caption 'Infuzo 1.4', F1 shows '$caption', Enter and Esc close it"

    xdotool key alt+F4
    wait_for_exit 10 || e2e_fail "[$locale] the program did not end when its window was closed"
}

e2e_init
start_x
no_pulse
for row in "${language_cases[@]}"; do
    IFS='|' read -r locale caption <<<"$row"
    check_language "$locale" "$caption"
done
