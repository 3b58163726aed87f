#!/usr/bin/env bash
# Takes the screenshots of the timer window and of the alert under a virtual
# X server with a window manager: timer.png and alert.png beside this script.
# Usage: docs/screenshots/take-screenshots.sh [path/to/infuzo]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../../build/app/infuzo}")

if [ -z "${INFUZO_SCREENSHOT_SESSION:-}" ]; then
    export INFUZO_SCREENSHOT_SESSION=1
    exec xvfb-run -a -s "-screen 0 520x320x24" "$0" "$program"
fi

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
export PULSE_SERVER=unix:/nonexistent/infuzo-screenshot  # no chime while taking pictures

openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# The timer window at the default preset.
"$program" &
timer=$!
xdotool search --sync --onlyvisible --name '^Infuzo' >/dev/null
sleep 1
import -window root "$here/timer.png"
kill "$timer"
wait "$timer" 2>/dev/null || true

# The alert: a preset of 0 seconds ends at the first tick after Start.
mkdir -p "$config/Quellin"
printf '[General]\nPreset=0\n' >"$config/Quellin/Infuzo.conf"
"$program" &
timer=$!
window=$(xdotool search --sync --onlyvisible --name '^Infuzo' | head -n 1)
sleep 1
xdotool windowactivate --sync "$window" key Return
xdotool search --sync --onlyvisible --name '^Infuzo$' >/dev/null
sleep 1
import -window root "$here/alert.png"
xdotool key Return
wait "$timer" || true
kill "$wm" 2>/dev/null || true
