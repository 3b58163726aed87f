#!/usr/bin/env bash
# The display widget's Debian packages for developers, as another project
# meets them once they are installed under /usr.
#
#   widgetpackage.sh <build dir> <version> <stopwatch example folder>
#
# 1. cpack makes libduvadaliquidindicator-dev and duvadaliquidindicator-designer
#    with their names, versions, sections and dependencies, exactly the
#    expected files in the places where CMake, pkg-config and Qt Designer look
#    under /usr, and lintian reports neither error nor warning.
# 2. Both are unpacked into a scratch root (never installed on this machine).
#    The stopwatch example builds against the root's /usr with CMake
#    (find_package) and with pkg-config alone, and both builds start; the
#    QML stopwatch runs with Qt's qml tool on the packaged QML module.
set -euo pipefail
usage="usage: widgetpackage.sh <build dir> <version> <stopwatch example folder> <QML stopwatch>"
build=${1:?$usage}
version=${2:?$usage}
example=${3:?$usage}
qml_example=${4:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" \
    -D "CPACK_COMPONENTS_ALL=Development;Designer" >cpack.log 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
dev=$work/cpack/libduvadaliquidindicator-dev_${version}_${arch}.deb
designer=$work/cpack/duvadaliquidindicator-designer_${version}_${arch}.deb
for deb in "$dev" "$designer"; do
    [ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/cpack")"
done

# contents <deb>: the package's files, without the leading ./
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort; }
expected_dev=(
    usr/include/DUvadaLiquidIndicator/duvadaglobal.h
    usr/include/DUvadaLiquidIndicator/duvadaliquidindicator.h
    usr/include/DUvadaLiquidIndicator/indicatortypes.h
    "usr/lib/$multiarch/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorConfig.cmake"
    "usr/lib/$multiarch/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorConfigVersion.cmake"
    "usr/lib/$multiarch/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorTargets.cmake"
    "usr/lib/$multiarch/libDUvadaLiquidIndicator.a"
    "usr/lib/$multiarch/pkgconfig/DUvadaLiquidIndicator.pc"
    "usr/lib/$multiarch/qt6/qml/DUvada/LiquidIndicator/libduvadaliquidindicatorquick.so"
    "usr/lib/$multiarch/qt6/qml/DUvada/LiquidIndicator/plugins.qmltypes"
    "usr/lib/$multiarch/qt6/qml/DUvada/LiquidIndicator/qmldir"
    usr/share/doc/libduvadaliquidindicator-dev/changelog.gz
    usr/share/doc/libduvadaliquidindicator-dev/copyright
)
# The targets file of the build type comes beside the targets file.
diff <(printf '%s\n' "${expected_dev[@]}" | LC_ALL=C sort) \
    <(contents "$dev" | grep -v '/DUvadaLiquidIndicatorTargets-[a-z]*\.cmake$') ||
    fail "the development package's files differ from the expected ones (< expected, > package)"
expected_designer=(
    "${plugins#/}/designer/libduvadaliquidindicatorplugin.so"
    usr/share/doc/duvadaliquidindicator-designer/changelog.gz
    usr/share/doc/duvadaliquidindicator-designer/copyright
)
diff <(printf '%s\n' "${expected_designer[@]}" | LC_ALL=C sort) <(contents "$designer") ||
    fail "the Designer package's files differ from the expected ones (< expected, > package)"

field() { dpkg-deb --field "$1" "$2"; }
[ "$(field "$dev" Section)" = libdevel ] || fail "the development package's section is $(field "$dev" Section)"
grep -q 'qt6-base-dev' <<<"$(field "$dev" Depends)" || fail "the development package does not depend on qt6-base-dev"
for package in libqt6widgets6 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$(field "$designer" Depends)" ||
        fail "the Designer package's Depends lacks $package: $(field "$designer" Depends)"
done
for deb in "$dev" "$designer"; do
    [ "$(field "$deb" Version)" = "$version" ] || fail "$(basename "$deb") has version $(field "$deb" Version)"
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    ! grep -E '^(E|W):' "$work/lintian.log" || fail "lintian reports errors or warnings for $(basename "$deb")"
done
echo "ok: $(basename "$dev") and $(basename "$designer"), lintian-clean"

root=$work/root
dpkg-deb -x "$dev" "$root"
dpkg-deb -x "$designer" "$root"
export QT_QPA_PLATFORM=offscreen
# started <program>: runs for two seconds without ending by itself.
started() {
    local status=0
    timeout 2 "$1" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || fail "$1 ended with status $status"
}

cmake -S "$example" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$root/usr" >"$work/cmake.log" 2>&1 &&
    cmake --build "$work/cmake-build" --parallel 2 >>"$work/cmake.log" 2>&1 ||
    fail "the example does not build with CMake against the package: $(tail -n 30 "$work/cmake.log")"
started "$work/cmake-build/stopwatch"
echo "ok: the example builds with find_package(DUvadaLiquidIndicator CONFIG) and starts"

read -r -a flags <<<"$(PKG_CONFIG_PATH=$root/usr/lib/$multiarch/pkgconfig pkg-config --cflags --libs DUvadaLiquidIndicator)" ||
    fail "pkg-config does not know DUvadaLiquidIndicator"
g++ -std=c++17 "$example/main.cpp" -o "$work/stopwatch-pc" "${flags[@]}" 2>"$work/gcc.log" ||
    fail "the example does not build with pkg-config's flags (${flags[*]}): $(cat "$work/gcc.log")"
started "$work/stopwatch-pc"
echo "ok: the example builds with pkg-config's flags alone and starts"

status=0
QML_IMPORT_PATH=$root/usr/lib/$multiarch/qt6/qml timeout 3 /usr/lib/qt6/bin/qml "$qml_example" \
    >"$work/qml.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the QML stopwatch on the packaged module ended with status $status: $(cat "$work/qml.log")"
! grep -q 'module "DUvada.LiquidIndicator" is not installed' "$work/qml.log" || fail "the packaged QML module is not found"
echo "ok: the QML stopwatch runs on the packaged QML module"
