#!/usr/bin/env bash
# End to end: the settings file under faults. On a full disk (a small tmpfs,
# filled) the preset changed and the program closed leaves the stored file as
# it was, with one line in the log. So does a settings file the user may not
# write (mode 0444), though its folder would let it be replaced: as root, for
# whom mode bits do not count, the program runs as the user "nobody". A lock
# file beside it that is a FIFO, a folder or a link neither holds up the exit
# nor is touched. The temporary files that saves killed half way left beside
# it go at the next save; a live save's, held by its lock, and files of other
# names stay.
#
#   settings.sh <path of infuzo>
#
# The full disk needs a tmpfs mounted, hence root (CI runs as root); as any
# other user that case is skipped with a line that says so.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

infuzo=${1:?usage: settings.sh <path of infuzo>}

# The mount lives in a mount namespace of this script's own, so that it goes
# with the script however the script ends.
if [ "$(id -u)" -eq 0 ] && [ -z "${INFUZO_E2E_PRIVATE_MOUNTS:-}" ] &&
    unshare --mount --propagation private true 2>/dev/null; then
    INFUZO_E2E_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

settings_folder() { echo "$XDG_CONFIG_HOME/Quellin"; }

settings_lines() { grep -c '^infuzo\.settings: ' "$INFUZO_LOG" || true; }

# close_after_change <case>: the preset stepped up and the window closed;
# the program ends at once with status 0.
close_after_change()
{
    start_infuzo "$infuzo"
    xdotool key Page_Up
    sleep 0.3 # nothing shows the idle preset outside: give the key time to arrive
    close_infuzo || e2e_fail "[$1] the program did not end on closing"
}

check_full_disk()
{
    if [ -z "${INFUZO_E2E_PRIVATE_MOUNTS:-}" ]; then
        e2e_log "skip: full disk: mounting a small tmpfs to fill needs root (and unshare); running as $(id -un)"
        return
    fi
    seed_preset 240
    local folder before
    folder=$(settings_folder)
    before=$(cat "$folder/Infuzo.conf")
    mount -t tmpfs -o size=64k,mode=700 infuzo-full "$folder" || e2e_fail "[full disk] mounting a tmpfs failed"
    # Gone before the test's folder is removed, however the test ends.
    # (set +e: the subshell that hands the status on must not end the trap.)
    trap 'status=$?; umount -l "'"$folder"'" 2>/dev/null; set +e; (exit $status); e2e_cleanup' EXIT
    printf '%s\n' "$before" >"$folder/Infuzo.conf"
    dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true # until the disk is full
    [ "$(df --output=avail "$folder" | tail -n 1 | tr -d ' ')" -eq 0 ] || e2e_fail "[full disk] the tmpfs is not full"

    close_after_change "full disk"
    [ "$(cat "$folder/Infuzo.conf")" = "$before" ] ||
        e2e_fail "[full disk] the settings file changed: '$(cat "$folder/Infuzo.conf")'"
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "Infuzo.conf filler " ] ||
        e2e_fail "[full disk] left in the folder: $(ls -A "$folder")"
    [ "$(settings_lines)" -eq 1 ] || e2e_fail "[full disk] $(settings_lines) settings lines in the log"
    umount "$folder"
    trap e2e_cleanup EXIT
    e2e_log "ok: full disk: the file kept, one line in the log"
}

# make_lock <shape> <path>
make_lock()
{
    case $1 in
    fifo) mkfifo "$2" ;;
    folder) mkdir "$2" ;;
    link) echo kept >"$E2E_TMP/elsewhere" && ln -s "$E2E_TMP/elsewhere" "$2" ;;
    esac
}

lock_kept()
{
    case $1 in
    fifo) [ -p "$2" ] ;;
    folder) [ -d "$2" ] && [ ! -L "$2" ] ;;
    link) [ -L "$2" ] && [ "$(readlink "$2")" = "$E2E_TMP/elsewhere" ] && [ "$(cat "$E2E_TMP/elsewhere")" = kept ] ;;
    esac
}

check_lock()
{
    local shape=$1 lock
    seed_preset 240
    lock=$(settings_folder)/Infuzo.conf.lock
    make_lock "$shape" "$lock"

    close_after_change "lock: $shape"
    [ "$(stored_preset)" = 240 ] || e2e_fail "[lock: $shape] stored preset is '$(stored_preset)'"
    lock_kept "$shape" "$lock" || e2e_fail "[lock: $shape] the lock file was changed"
    [ "$(settings_lines)" -eq 1 ] || e2e_fail "[lock: $shape] $(settings_lines) settings lines in the log"
    e2e_log "ok: lock file that is a $shape: prompt exit, the file and the lock kept, one line in the log"
}

# The program as a user for whom mode bits count: as root, a copy of it run
# as "nobody", in a folder that user may enter.
as_plain_user()
{
    if [ "$(id -u)" -ne 0 ]; then
        PLAIN_USER_RUN=("$infuzo")
        return
    fi
    chmod 711 "$E2E_TMP"
    cp "$infuzo" "$E2E_TMP/infuzo-copy"
    chmod 755 "$E2E_TMP/infuzo-copy"
    PLAIN_USER_RUN=(setpriv --reuid=65534 --regid=65534 --clear-groups "$E2E_TMP/infuzo-copy")
}

check_read_only()
{
    local folder file before_inode
    seed_preset 240
    as_plain_user
    folder=$(settings_folder)
    file=$folder/Infuzo.conf
    chmod 755 "$XDG_CONFIG_HOME"
    [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$XDG_CONFIG_HOME"
    chmod 444 "$file"
    before_inode=$(stat -c %i "$file")
    start_infuzo "${PLAIN_USER_RUN[@]}"
    xdotool key Page_Up
    sleep 0.3
    close_infuzo || e2e_fail "[read-only] the program did not end on closing"
    [ "$(stored_preset)" = 240 ] || e2e_fail "[read-only] stored preset is '$(stored_preset)'"
    [ "$(stat -c '%i %a' "$file")" = "$before_inode 444" ] ||
        e2e_fail "[read-only] the file was replaced: $(stat -c '%i %a' "$file"), was $before_inode 444"
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "Infuzo.conf " ] || e2e_fail "[read-only] left in the folder: $(ls -A "$folder")"
    [ "$(settings_lines)" -eq 1 ] || e2e_fail "[read-only] $(settings_lines) settings lines in the log"
    grep -q "^infuzo\.settings: settings not saved: may not write $file" "$INFUZO_LOG" ||
        e2e_fail "[read-only] the log says: $(grep '^infuzo\.settings' "$INFUZO_LOG")"
    e2e_log "ok: read-only settings file as $([ "$(id -u)" -eq 0 ] && echo nobody || id -un): kept, one line in the log"
}

check_dead_temporaries()
{
    local folder name
    seed_preset 240
    folder=$(settings_folder)
    # As a killed save leaves them: a temporary file of the save's name.
    for name in Infuzo.conf.Ab3xYz Infuzo.conf.000000; do
        printf '[General]\nPreset=15\n' >"$folder/$name"
    done
    # Held by a live save's lock; names a save does not give.
    printf 'live\n' >"$folder/Infuzo.conf.Live01"
    e2e_spawn flock flock "$folder/Infuzo.conf.Live01" sleep 120
    local holder=$E2E_PID
    wait_until 5 bash -c "! flock -n '$folder/Infuzo.conf.Live01' true" || e2e_fail "[temporaries] flock did not hold"
    for name in Infuzo.conf.Ab3xY Infuzo.conf.Ab3xYz9 Other.conf.Ab3xYz; do
        printf 'kept\n' >"$folder/$name"
    done
    mkfifo "$folder/Infuzo.conf.Fifo00"

    close_after_change "temporaries"
    [ "$(stored_preset)" = 255 ] || e2e_fail "[temporaries] stored preset is '$(stored_preset)'"
    [ "$(ls -A "$folder" | sort | tr '\n' ' ')" = \
        "Infuzo.conf Infuzo.conf.Ab3xY Infuzo.conf.Ab3xYz9 Infuzo.conf.Fifo00 Infuzo.conf.Live01 Other.conf.Ab3xYz " ] ||
        e2e_fail "[temporaries] in the folder: $(ls -A "$folder" | tr '\n' ' ')"
    [ "$(settings_lines)" -eq 0 ] || e2e_fail "[temporaries] $(settings_lines) settings lines in the log"
    kill "$holder"
    e2e_reap "$holder" || true
    e2e_log "ok: temporary files of killed saves removed; a live one and other names kept"
}

e2e_init
start_x
no_pulse
check_full_disk
check_read_only
check_dead_temporaries
for shape in fifo folder link; do
    check_lock "$shape"
done
