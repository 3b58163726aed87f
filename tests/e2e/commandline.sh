#!/usr/bin/env bash
# End to end: the command line of the real program.
#
#   commandline.sh <path of infuzo> <version>
#
# 1. --help and --version answer with no display at all, also after options
#    of Qt's X11 platform; --help names each exit status of the manual page.
# 2. Each bad option or value, Qt's own included, also beside --help or
#    --version: status 2, one line on stderr, no window, and the stored
#    preset untouched, also with a display there.
# 3. The values checked against the X server: a visual it lacks (status 2)
#    and a screen it lacks (status 1), one line each; the visuals it has,
#    of either depth, open the window.
# 4. --time 0:02 starts the countdown at once: minimised, the alert at zero
#    without a key press, and 2 stored as the preset.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: commandline.sh <path of infuzo> <version>}
version=${2:?usage: commandline.sh <path of infuzo> <version>}
manual_page=$(dirname "${BASH_SOURCE[0]}")/../../packaging/infuzo.1.in

# run_cli <name> <arguments...>: runs the program without waiting for a
# window; sets CLI_STATUS, CLI_OUT and CLI_ERR (file names).
run_cli()
{
    local name=$1
    shift
    CLI_OUT=$E2E_TMP/$name.out
    CLI_ERR=$E2E_TMP/$name.err
    CLI_STATUS=0
    timeout 20 "$infuzo" "$@" >"$CLI_OUT" 2>"$CLI_ERR" || CLI_STATUS=$?
}

# The exit statuses, one line of numbers each: those of the help text's
# "Exit status:" line, and the tags of the manual page's EXIT STATUS section.
help_statuses() { grep '^Exit status:' "$E2E_TMP/help.out" | grep -o '[0-9]\+' | paste -sd' '; }
manual_statuses() { sed -n '/^\.SH EXIT STATUS/,/^\.SH [^E]/ s/^\.B \([0-9]\+\)$/\1/p' "$manual_page" | paste -sd' '; }

check_without_display()
{
    (
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
        export XDG_RUNTIME_DIR=$E2E_TMP/no-runtime
        run_cli version --version
        [ "$CLI_STATUS" -eq 0 ] || e2e_fail "--version: status $CLI_STATUS: $(cat "$CLI_ERR")"
        [ "$(cat "$CLI_OUT")" = "Infuzo $version" ] || e2e_fail "--version printed '$(cat "$CLI_OUT")'"
        [ ! -s "$CLI_ERR" ] || e2e_fail "--version wrote to stderr: $(cat "$CLI_ERR")"

        run_cli short-version -v
        [ "$(cat "$CLI_OUT")" = "Infuzo $version" ] || e2e_fail "-v printed '$(cat "$CLI_OUT")'"

        local qt_option
        for qt_option in "-name foo" "-visual 0x21" "--title Tea"; do
            # shellcheck disable=SC2086 # one argument per word
            run_cli qt-option-version $qt_option --version
            if [ "$CLI_STATUS" -ne 0 ] || [ "$(cat "$CLI_OUT")" != "Infuzo $version" ]; then
                e2e_fail "$qt_option --version: status $CLI_STATUS: $(cat "$CLI_OUT" "$CLI_ERR")"
            fi
        done

        run_cli help --help
        [ "$CLI_STATUS" -eq 0 ] || e2e_fail "--help: status $CLI_STATUS: $(cat "$CLI_ERR")"
        head -n 1 "$CLI_OUT" | grep -qx 'Usage: infuzo \[options\]' || e2e_fail "--help printed: $(cat "$CLI_OUT")"
        grep -q -- '--time T' "$CLI_OUT" || e2e_fail "--help does not list --time"
        [ ! -s "$CLI_ERR" ] || e2e_fail "--help wrote to stderr: $(cat "$CLI_ERR")"
        [ "$(help_statuses)" = "$(manual_statuses)" ] ||
            e2e_fail "--help gives the exit statuses '$(help_statuses)', the manual page '$(manual_statuses)'"
    )
    e2e_log "ok: --help and --version without a display"
}

# arguments (one per word; '' is an empty one, FIFO a FIFO) | texts the error
# line contains, each after a '|'
bad_cases=(
    "--time 0|'0'"
    "--time 100:00|99:59"
    "--time abc|'abc'"
    "--time 1:60|'1:60'"
    "--time|--time"
    "--frobnicate|frobnicate"
    "steep|'steep'"
    # Qt's own options: Qt would end with a core dump, or wait for ever
    "-platform nosuchplatform|-platform 'nosuchplatform'|the platforms are|offscreen|xcb"
    "-platform ''|-platform ''|the platforms are"
    "--platform nosuchplatform|--platform 'nosuchplatform'|the platforms are"
    "-t 150 -platform nosuchplatform|'nosuchplatform'|the platforms are"
    "-stylesheet FIFO|-stylesheet|not a regular file"
    "-qwindowicon FIFO|-qwindowicon|not a regular file"
    "-t 150 -name|'-name'"
    # every argument is checked before --help and --version are answered
    "--version -t bad|'bad'|99:59"
    "-t 0 --help|'0'"
    "-v --frobnicate|frobnicate"
    "-visual TrueColor --version|-visual 'TrueColor'|an id is a number"
    "-platform LINUXFB:fb=/nonexistent/fb0|file not found|names a frame buffer device"
    "-platform linuxfb:tty=FIFO|names a terminal device"
)

check_bad_arguments()
{
    local row fields arguments word part
    local fifo=$E2E_TMP/fifo
    mkfifo "$fifo"
    seed_preset 45
    for row in "${bad_cases[@]}"; do
        IFS='|' read -ra fields <<<"$row"
        arguments=()
        # shellcheck disable=SC2086 # one argument per word
        for word in ${fields[0]}; do
            case $word in
            "''") word= ;;
            FIFO) word=$fifo ;;
            *FIFO) word=${word%FIFO}$fifo ;;
            esac
            arguments+=("$word")
        done
        run_cli bad "${arguments[@]}"
        [ "$CLI_STATUS" -eq 2 ] || e2e_fail "[${fields[0]}] status $CLI_STATUS, expected 2: $(cat "$CLI_ERR")"
        [ "$(wc -l <"$CLI_ERR")" -eq 1 ] || e2e_fail "[${fields[0]}] stderr is not one line: $(cat "$CLI_ERR")"
        for part in "${fields[@]:1}"; do
            grep -qF -- "$part" "$CLI_ERR" || e2e_fail "[${fields[0]}] stderr does not name '$part': $(cat "$CLI_ERR")"
        done
        [ ! -s "$CLI_OUT" ] || e2e_fail "[${fields[0]}] wrote to stdout: $(cat "$CLI_OUT")"
        [ "$(stored_preset)" = 45 ] || e2e_fail "[${fields[0]}] the stored preset changed to '$(stored_preset)'"
        e2e_log "ok: ${fields[0]} -> $(cat "$CLI_ERR")"
    done
}

# The visual ids of the test's X server, one a line.
server_visuals() { xdpyinfo | awk '/visual id:/ { print $3 }'; }

# A visual id the server lacks, the smallest from 1 up.
missing_visual()
{
    local id=1
    while server_visuals | grep -qix "$(printf '0x%x' "$id")"; do
        id=$((id + 1))
    done
    printf '0x%x\n' "$id"
}

# The first visual of the given depth.
visual_of_depth() { xdpyinfo | awk -v depth="$1" '/visual id:/ { id = $3 } /depth:/ && $2 == depth { print id; exit }'; }

check_display_values()
{
    local missing row fields arguments part
    missing=$(missing_visual)
    seed_preset 45
    # arguments | status | texts the line contains
    local cases=(
        "-visual $missing|2|-visual $missing is no visual of the display \"$DISPLAY\"|its visuals are $(visual_of_depth 24)"
        "-visual 0|2|-visual 0x0 is no visual"
        "-t 150 --visual $missing|2|its visuals are"
        "-display $DISPLAY.5|1|cannot open the display \"$DISPLAY.5\": its X server has only screen 0"
        "-platform xcb -display $DISPLAY.1|1|only screen 0"
    )
    for row in "${cases[@]}"; do
        IFS='|' read -ra fields <<<"$row"
        read -ra arguments <<<"${fields[0]}"
        run_cli display-value "${arguments[@]}"
        [ "$CLI_STATUS" -eq "${fields[1]}" ] ||
            e2e_fail "[${fields[0]}] status $CLI_STATUS, expected ${fields[1]}: $(cat "$CLI_ERR")"
        [ "$(wc -l <"$CLI_ERR")" -eq 1 ] || e2e_fail "[${fields[0]}] stderr is not one line: $(cat "$CLI_ERR")"
        for part in "${fields[@]:2}"; do
            grep -qF -- "$part" "$CLI_ERR" || e2e_fail "[${fields[0]}] stderr does not name '$part': $(cat "$CLI_ERR")"
        done
        [ "$(stored_preset)" = 45 ] || e2e_fail "[${fields[0]}] the stored preset changed to '$(stored_preset)'"
        e2e_log "ok: ${fields[0]} -> $CLI_STATUS $(cat "$CLI_ERR")"
    done
    local visual
    for visual in "$(visual_of_depth 24)" "$(visual_of_depth 32)"; do
        [ -n "$visual" ] || continue
        start_infuzo "$infuzo" -visual "$visual"
        close_infuzo || e2e_fail "[-visual $visual] the program did not end on closing"
        e2e_log "ok: -visual $visual: the window opened and closed"
    done
}

# The timer window, also while it is minimised (unmapped windows count).
any_window() { xdotool search --all --pid "$INFUZO_PID" --name '^Infuzo' 2>/dev/null | head -n 1 | grep .; }

check_time_option()
{
    seed_preset 30
    local runtime=$E2E_TMP/runtime
    mkdir -p "$runtime" && chmod 700 "$runtime"
    INFUZO_LOG=$E2E_TMP/infuzo-time.log
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$infuzo" --time 0:02 >"$INFUZO_LOG" 2>&1 &
    INFUZO_PID=$!
    e2e_pids+=("$INFUZO_PID")
    wait_until 20 any_window || e2e_fail "--time: no window"
    MAIN_WINDOW=$(any_window)
    wait_until 10 is_minimised "$MAIN_WINDOW" || e2e_fail "--time: the window was not minimised"
    wait_until 15 alert_window || e2e_fail "--time 0:02: no alert"
    has_name "$MAIN_WINDOW" "Infuzo - [00:00]" || e2e_fail "title at zero is '$(window_name "$MAIN_WINDOW")'"
    local alert
    alert=$(alert_window)
    wait_until 10 active_window_is "$alert" || e2e_fail "the alert does not have the focus"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "Enter on the alert did not end the program"
    [ "$(stored_preset)" = 2 ] || e2e_fail "stored preset is '$(stored_preset)', expected 2"
    e2e_log "ok: --time 0:02 reached the alert by itself and stored 2"
}

e2e_init
check_without_display
start_x
no_pulse
check_bad_arguments
check_display_values
check_time_option
