#!/usr/bin/env bash
# The installed program and its Debian package, checked with the desktop's
# and Debian's own validators, and the packaged program started.
#
#   package.sh <build dir> <version> <sound module folder> <icon sizes>
#
# <icon sizes> is the build's list of the launcher icon's sizes, separated by
# spaces or semicolons.
#
# 1. `cmake --install --component infuzo` to a temporary prefix: the desktop
#    entry and the metadata validate with no error or warning, every icon is
#    a PNG of its folder's size, the scalable one an SVG image, the manual
#    page renders without warnings.
# 2. cpack: infuzo_<version>_<arch>.deb with its name, version, architecture
#    and dependencies, exactly the installed files, no maintainer scripts
#    (nothing to run, and nothing that keeps a removed package's record), and
#    no lintian error.
# 3. The program extracted from the package (never installed on this
#    machine) starts under Xvfb with the title "Infuzo 1.4", and a steep of
#    1 s plays the chime through its sound module.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

usage="usage: package.sh <build dir> <version> <sound module folder> <icon sizes>"
build=${1:?$usage}
version=${2:?$usage}
moduledir=${3:?$usage}
read -r -a icon_sizes <<<"${4//;/ }"
[ "${#icon_sizes[@]}" -gt 0 ] || { echo "$usage" >&2; exit 2; }
app_id=example.infuzo.Infuzo
scalable_icon=share/icons/hicolor/scalable/apps/$app_id.svg

# The files under a root, as paths relative to it, sorted.
files_under() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

check_install()
{
    prefix=$E2E_TMP/prefix
    cmake --install "$build" --prefix "$prefix" --component infuzo >"$E2E_TMP/install.log" ||
        e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

    local expected=(bin/infuzo "$moduledir/infuzo-sound.so" "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
        share/man/man1/infuzo.1.gz share/doc/infuzo/copyright share/doc/infuzo/changelog.gz "$scalable_icon")
    for size in "${icon_sizes[@]}"; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
    diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(files_under "$prefix") ||
        e2e_fail "the installed files differ from the expected ones (< expected, > installed)"

    desktop-file-validate "$prefix/share/applications/$app_id.desktop" >"$E2E_TMP/desktop.log" 2>&1 ||
        e2e_fail "desktop-file-validate: $(cat "$E2E_TMP/desktop.log")"
    [ ! -s "$E2E_TMP/desktop.log" ] || e2e_fail "desktop-file-validate: $(cat "$E2E_TMP/desktop.log")"

    appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$app_id.metainfo.xml" \
        >"$E2E_TMP/appstream.log" 2>&1 || e2e_fail "appstreamcli: $(cat "$E2E_TMP/appstream.log")"
    ! grep -E '^(E|W):' "$E2E_TMP/appstream.log" || e2e_fail "appstreamcli reports errors or warnings"

    local png size
    for size in "${icon_sizes[@]}"; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
            e2e_fail "$png is $(identify -format '%m %wx%h' "$png")"
    done
    [ "$(file -b --mime-type "$prefix/$scalable_icon")" = image/svg+xml ] ||
        e2e_fail "$scalable_icon is $(file -b "$prefix/$scalable_icon")"

    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/infuzo.1.gz" \
        >"$E2E_TMP/man.txt" 2>"$E2E_TMP/man.log" || e2e_fail "man: $(cat "$E2E_TMP/man.log")"
    [ ! -s "$E2E_TMP/man.log" ] || e2e_fail "the manual page has faults: $(cat "$E2E_TMP/man.log")"
    grep -q -- '--time' "$E2E_TMP/man.txt" || e2e_fail "the manual page does not list --time"
    e2e_log "ok: installed files, desktop entry, metadata, icons, manual page"
}

check_package()
{
    local arch
    arch=$(dpkg --print-architecture)
    (cd "$E2E_TMP" && cpack --config "$build/CPackConfig.cmake" -B "$E2E_TMP/cpack" >cpack.log 2>&1) ||
        e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
    deb=$E2E_TMP/cpack/infuzo_${version}_${arch}.deb
    [ -f "$deb" ] || e2e_fail "no $deb; cpack made: $(ls "$E2E_TMP/cpack")"

    local field
    for field in "Package: infuzo" "Version: $version" "Architecture: $arch"; do
        dpkg-deb --field "$deb" | grep -qx "$field" || e2e_fail "the package's control lacks '$field'"
    done
    # From dpkg-shlibdeps, then the plugins the program loads at run time.
    local depends
    depends=$(dpkg-deb --field "$deb" Depends)
    for package in libc6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-wayland; do
        grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || e2e_fail "Depends lacks $package: $depends"
    done

    dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort \
        >"$E2E_TMP/contents.txt"
    diff <(files_under "$prefix") "$E2E_TMP/contents.txt" ||
        e2e_fail "the package holds other files than the installed ones (< installed, > package)"

    local control
    control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | paste -sd' ')
    [ "$control" = "control md5sums" ] || e2e_fail "the package's control archive holds $control"

    lintian --tag-display-limit 0 "$deb" >"$E2E_TMP/lintian.log" 2>&1 || true
    ! grep -E '^E:' "$E2E_TMP/lintian.log" || e2e_fail "lintian reports errors"
    e2e_log "ok: $(basename "$deb"), Depends: $depends"
    [ -s "$E2E_TMP/lintian.log" ] && e2e_log "lintian: $(cat "$E2E_TMP/lintian.log")"
    return 0
}

check_packaged_program()
{
    local root=$E2E_TMP/root
    dpkg-deb -x "$deb" "$root"
    start_x
    start_pulse
    seed_preset 1
    start_infuzo "$root/usr/bin/infuzo"
    has_name "$MAIN_WINDOW" "Infuzo 1.4" || e2e_fail "the packaged program's title is '$(window_name "$MAIN_WINDOW")'"
    xdotool key Return
    wait_until 15 alert_window || e2e_fail "the packaged program showed no alert"
    wait_until 10 sh -c "grep -q '^infuzo.sound: playing' '$INFUZO_LOG'" ||
        e2e_fail "the packaged program played no chime: $(sound_messages)"
    xdotool key Return
    wait_for_exit 10 || e2e_fail "the packaged program did not end with the alert"
    e2e_log "ok: the packaged program shows 'Infuzo 1.4' and plays the chime"
}

e2e_init
check_install
check_package
check_packaged_program
