#!/usr/bin/env bash
# End to end: lcd-render --png on a full disk (a small tmpfs, filled, in a
# mount namespace of this script's own). Over an older picture and as a new
# file, small and large frames alike: one line on stderr, status 1, the older
# picture as it was and nothing else left in the folder.
#
#   lcdrender-fulldisk.sh <path of lcd-render>
#
# Mounting needs root, or a user namespace where this user may map itself to
# root; without either the test says so and passes.
set -euo pipefail

tool=${1:?usage: lcdrender-fulldisk.sh <path of lcd-render>}

if [ -z "${INFUZO_FULLDISK_NAMESPACE:-}" ]; then
    export INFUZO_FULLDISK_NAMESPACE=1
    if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
        exec unshare --mount --propagation private bash "$0" "$@"
    elif unshare --user --map-root-user --mount true 2>/dev/null; then
        exec unshare --user --map-root-user --mount bash "$0" "$@"
    fi
    echo "skip: mounting a small tmpfs to fill needs root or a user namespace; neither is at hand" >&2
    exit 0
fi

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

folder=$(mktemp -d "${TMPDIR:-/tmp}/lcdrender-fulldisk.XXXXXX")
trap 'umount -l "$folder" 2>/dev/null || true; rm -rf "$folder" "$folder.out" "$folder.err"' EXIT
mount -t tmpfs -o size=256k lcdrender-full "$folder" || fail "mounting a tmpfs failed"
QT_QPA_PLATFORM=offscreen "$tool" --png "$folder/old.png" Indicatorstring=1 || fail "the first picture"
before=$(md5sum <"$folder/old.png")
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true # until the disk is full
[ "$(df --output=avail "$folder" | tail -n 1 | tr -d ' ')" -eq 0 ] || fail "the tmpfs is not full"

# file | the properties
cases=(
    "old.png|Indicatorstring=42 SignNumber=8"
    "old.png|IndicatorWidth=2000 IndicatorHeight=1500 Indicatorstring=88"
    "new.png|Indicatorstring=42"
    "new.png|IndicatorWidth=2000 IndicatorHeight=1500 Indicatorstring=88"
)
for row in "${cases[@]}"; do
    IFS='|' read -r file properties <<<"$row"
    status=0
    # shellcheck disable=SC2086 # one property per word
    QT_QPA_PLATFORM=offscreen "$tool" --png "$folder/$file" $properties >"$folder.out" 2>"$folder.err" ||
        status=$?
    [ "$status" -eq 1 ] || fail "[$row] status $status: $(cat "$folder.err")"
    [ "$(wc -l <"$folder.err")" -eq 1 ] || fail "[$row] stderr is not one line: $(cat "$folder.err")"
    grep -q "^lcd-render: cannot write $folder/$file: " "$folder.err" || fail "[$row] printed: $(cat "$folder.err")"
    [ "$(md5sum <"$folder/old.png")" = "$before" ] || fail "[$row] the older picture changed"
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "filler old.png " ] || fail "[$row] left in the folder: $(ls -A "$folder")"
    echo "ok: $row: $(cat "$folder.err")" >&2
done
rm -f "$folder.out" "$folder.err"
