#!/usr/bin/env bash
# End to end: the timer as a screen reader meets it, through AT-SPI on a
# private session bus: every control has a name, the display's name is the
# time it shows, and pressing the plus button's action makes it 15 seconds
# more, which the program stores as the preset.
#
#   a11y.sh <path of infuzo>

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: a11y.sh <path of infuzo>}

e2e_init
start_x
no_pulse
start_session_bus
start_a11y
seed_preset 180
start_infuzo "$infuzo"
wait_until 15 a11y_has "$INFUZO_PID" "label|03:00" ||
    e2e_fail "no display reading 03:00; the tree: $(a11y_tree "$INFUZO_PID")"
for control in "push button|15 seconds more" "push button|15 seconds less" "push button|Start" "push button|Stop"; do
    a11y_has "$INFUZO_PID" "$control" || e2e_fail "no control '$control'; the tree: $(a11y_tree "$INFUZO_PID")"
done
e2e_log "ok: the display reads 03:00, every button has its name"

a11y_press "$INFUZO_PID" "15 seconds more" || e2e_fail "could not press the plus button"
wait_until 10 a11y_has "$INFUZO_PID" "label|03:15" ||
    e2e_fail "the display does not read 03:15; the tree: $(a11y_tree "$INFUZO_PID")"
close_infuzo || e2e_fail "the program did not end when its window was closed"
[ "$(stored_preset)" = 195 ] || e2e_fail "stored preset is '$(stored_preset)', expected 195"
e2e_log "ok: the plus button's action makes it 03:15, stored as 195"
