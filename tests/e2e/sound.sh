#!/usr/bin/env bash
# End to end: the alert's chime reaches the sound server.
#
#   sound.sh <path of infuzo>
#
# Under Xvfb and openbox, with a private PulseAudio server whose null sink is
# recorded from its monitor, the real program counts down a preset of 0 s and
# shows the alert. The recording must hold the whole chime: about 3.75 s of
# sound between silence, at the chime's level, and the program must not beep.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: sound.sh <path of infuzo>}

readonly chime_seconds=3.75
readonly rate=44100

recording=
recorded_bytes() { stat -c %s "$recording"; }

start_recording()
{
    recording=$E2E_TMP/monitor.raw
    : >"$recording"
    # shellcheck disable=SC2016 # $1 is the inner shell's
    e2e_spawn parec bash -c 'exec parec -d infuzo_null.monitor --raw --format=s16le --rate=44100 \
        --channels=1 --latency-msec=20 >"$1"' parec "$recording"
    wait_until 10 sh -c 'pactl list short source-outputs | grep -q .' || e2e_fail "the recorder did not connect"
}

# sox_raw <sox arguments...>: sox on the recording.
sox_raw() { sox -t raw -r "$rate" -e signed -b 16 -c 1 "$recording" "$@"; }

# seconds_of <wav>: its length in seconds.
seconds_of() { soxi -D "$1"; }

# chime_over: the recording holds sound followed by at least half a second
# of silence (below -60 dBFS), or sound after which the server stopped
# sending for half a second (the stream ended and the sink fell idle).
chime_over()
{
    local snapshot=$E2E_TMP/snapshot.raw from_sound=$E2E_TMP/from-sound.wav sound=$E2E_TMP/sound-so-far.wav
    local bytes tail
    bytes=$(recorded_bytes)
    head -c $((bytes / 2 * 2)) "$recording" >"$snapshot" # whole samples
    sox -t raw -r "$rate" -e signed -b 16 -c 1 "$snapshot" "$from_sound" silence 1 0.005 -60d
    awk -v s="$(seconds_of "$from_sound")" 'BEGIN { exit !(s > 0) }' || return 1 # no sound yet
    sox "$from_sound" "$sound" reverse silence 1 0.005 -60d reverse
    tail=$(awk -v a="$(seconds_of "$from_sound")" -v b="$(seconds_of "$sound")" 'BEGIN { print a - b }')
    awk -v t="$tail" 'BEGIN { exit !(t >= 0.5) }' && return 0
    sleep 0.5
    [ "$(recorded_bytes)" -eq "$bytes" ]
}

check_recording()
{
    local sound=$E2E_TMP/sound.wav seconds peak
    # Cut the silence (below -60 dBFS) before and after the sound.
    sox_raw "$sound" silence 1 0.005 -60d reverse silence 1 0.005 -60d reverse
    seconds=$(soxi -D "$sound")
    peak=$(sox "$sound" -n stats 2>&1 | sed -n 's/^Pk lev dB *//p')
    e2e_log "recorded: $seconds s of sound, peak $peak dBFS"
    # QSoundEffect (Qt 6.4, PulseAudio) stops its stream as soon as it has
    # handed over the last sample, which drops what the server still holds:
    # 0.1 to 0.25 s of the chime's quiet end. Hence the wider lower margin.
    awk -v s="$seconds" -v c="$chime_seconds" 'BEGIN { exit !(s >= c - 0.35 && s <= c + 0.15) }' ||
        e2e_fail "expected about $chime_seconds s of sound, recorded $seconds s"
    # The chime peaks at -3 dBFS; a stream at a fraction of full volume fails.
    awk -v p="$peak" 'BEGIN { exit !(p >= -6) }' || e2e_fail "the sound is too quiet: peak $peak dBFS"
}

e2e_init
start_x
start_pulse
start_recording

# sound_client: the program has a connection to the sound server.
sound_client() { pactl list clients | grep -q "application.process.id = \"$INFUZO_PID\""; }

# A preset of 0 ends the countdown at its first tick; the chime, loaded at
# the start, must play all the same.
seed_preset 0
start_infuzo "$infuzo"
! sound_client || e2e_fail "the program connected to the sound server before a countdown started"
xdotool key Return
wait_until 10 alert_window || e2e_fail "no alert"
e2e_log "alert shown"
sound_client || e2e_fail "the program's connection to the sound server is not listed" # the check above sees it
# However late the sound server starts the chime, the recording is checked
# once it has ended, never after a fixed amount of audio.
wait_until 30 chime_over || e2e_fail "no chime followed by silence within 30 s ($(recorded_bytes) bytes recorded)"

alert=$(alert_window)
wait_until 10 active_window_is "$alert" || e2e_fail "the alert does not have the focus"
xdotool key Return
wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"

[ -n "$(sound_messages "playing :/WAVE/SOUND")" ] || e2e_fail "the chime was not played: $(sound_messages)"
[ -z "$(sound_messages beep)" ] || e2e_fail "the program beeped: $(sound_messages)"
check_recording
e2e_log "ok: the chime reached the sound server"
