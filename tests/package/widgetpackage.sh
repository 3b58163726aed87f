# The display library's Debian packages, as another project meets them once
# they are installed under /usr.
#
#   widgetpackage.sh <build dir> <version> <stopwatch example folder> <QML stopwatch> [<Python stopwatch>]
#
# 1. cpack makes libduvadaliquidindicator1 (the shared library),
#    libduvadaliquidindicator-dev, qml6-module-duvada-liquidindicator,
#    duvadaliquidindicator-designer, libduvadaliquidindicator-doc and, when
#    a Python stopwatch is given, python3-duvadaliquidindicator with their
#    names, versions, sections and dependencies, exactly the expected files in
#    the places where the dynamic linker, CMake, pkg-config, the QML engine,
#    Qt Designer and Qt Creator look under /usr, and lintian --pedantic
#    reports no error, warning or pedantic tag.
# 2. They are unpacked into a scratch root (never installed on this machine).
#    The stopwatch example builds against the root's /usr with CMake
#    (find_package) and with pkg-config alone, and both builds start; the
#    QML stopwatch runs with Qt's qml tool on the packaged QML module, and
#    the Python stopwatch with Debian's python3 on the packaged module.
set -euo pipefail
usage="usage: widgetpackage.sh <build dir> <version> <stopwatch example folder> <QML stopwatch> [<Python stopwatch>]"
build=${1:?$usage}
version=${2:?$usage}
example=${3:?$usage}
qml_example=${4:?$usage}
python_example=${5:-}
components="Runtime;Development;Qml;Designer;Documentation"
[ -z "$python_example" ] || components+=";Python"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qml=$(qtpaths6 --query QT_INSTALL_QML)
major=${version%%.*}
short=$(cut -d. -f1-3 <<<"$version")

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" \
    -D "CPACK_COMPONENTS_ALL=$components" >cpack.log 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb() { echo "$work/cpack/$1_${version}_$2.deb"; }
runtime=$(deb libduvadaliquidindicator1 "$arch")
dev=$(deb libduvadaliquidindicator-dev "$arch")
qmlmodule=$(deb qml6-module-duvada-liquidindicator "$arch")
designer=$(deb duvadaliquidindicator-designer "$arch")
doc=$(deb libduvadaliquidindicator-doc all)
all=("$runtime" "$dev" "$qmlmodule" "$designer" "$doc")
python=$(deb python3-duvadaliquidindicator "$arch")
[ -z "$python_example" ] || all+=("$python")
for package in "${all[@]}"; do
    [ -f "$package" ] || fail "no $(basename "$package"); cpack made: $(ls "$work/cpack")"
done

# contents <deb>: the package's files and links, without the leading ./
contents() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort; }
# same_files <deb> <expected file>...: the package holds exactly these.
same_files() {
    local package=$1
    shift
    diff <(printf '%s\n' "$@" | LC_ALL=C sort) \
        <(contents "$package" | grep -v '/DUvadaLiquidIndicatorTargets-[a-z]*\.cmake$') ||
        fail "the files of $(basename "$package") differ from the expected ones (< expected, > package)"
}
docs() { echo "usr/share/doc/$1/changelog.gz" "usr/share/doc/$1/copyright"; }
lib=usr/lib/$multiarch
# shellcheck disable=SC2046
same_files "$runtime" "$lib/libDUvadaLiquidIndicator.so.$major" "$lib/libDUvadaLiquidIndicator.so.$short" \
    $(docs libduvadaliquidindicator1)
# shellcheck disable=SC2046
same_files "$dev" usr/include/DUvadaLiquidIndicator/duvadaglobal.h \
    usr/include/DUvadaLiquidIndicator/duvadaliquidindicator.h usr/include/DUvadaLiquidIndicator/indicatortypes.h \
    usr/include/DUvadaLiquidIndicator/liquidindicator.h usr/include/DUvadaLiquidIndicator/LiquidIndicator \
    "$lib/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorConfig.cmake" \
    "$lib/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorConfigVersion.cmake" \
    "$lib/cmake/DUvadaLiquidIndicator/DUvadaLiquidIndicatorTargets.cmake" \
    "$lib/libDUvadaLiquidIndicator.so" "$lib/pkgconfig/DUvadaLiquidIndicator.pc" \
    $(docs libduvadaliquidindicator-dev)
# shellcheck disable=SC2046
same_files "$qmlmodule" "${qml#/}/DUvada/LiquidIndicator/libduvadaliquidindicatorquick.so" \
    "${qml#/}/DUvada/LiquidIndicator/plugins.qmltypes" "${qml#/}/DUvada/LiquidIndicator/qmldir" \
    $(docs qml6-module-duvada-liquidindicator)
# shellcheck disable=SC2046
same_files "$designer" "${plugins#/}/designer/libduvadaliquidindicatorplugin.so" \
    $(docs duvadaliquidindicator-designer)
if [ -n "$python_example" ]; then
    # shellcheck disable=SC2046
    same_files "$python" usr/lib/python3/dist-packages/duvada/__init__.py \
        usr/lib/python3/dist-packages/duvada/_duvada.abi3.so usr/lib/python3/dist-packages/duvada/_duvada.pyi \
        usr/lib/python3/dist-packages/duvada/py.typed usr/lib/python3/dist-packages/PyQt6/uic/widget-plugins/duvada.py \
        $(docs python3-duvadaliquidindicator)
fi
doc_files=$(contents "$doc")
grep -qx usr/share/qt6/doc/duvadaliquidindicator.qch <<<"$doc_files" || fail "the documentation has no Qt help file"
grep -qx usr/share/doc/libduvadaliquidindicator-doc/html/index.html <<<"$doc_files" ||
    fail "the documentation has no HTML pages"
grep -q 'qml_liquidindicator.html$' <<<"$doc_files" || fail "the documentation has no page of the QML type"
grep -qx usr/share/doc-base/libduvadaliquidindicator-doc <<<"$doc_files" || fail "the documentation is not registered with doc-base"

field() { dpkg-deb --field "$1" "$2"; }
# depends_on <deb> <package>...: each is among the package's Depends.
depends_on() {
    local package=$1 wanted
    shift
    for wanted in "$@"; do
        grep -Eq "(^|, )$wanted( |,|$)" <<<"$(field "$package" Depends)" ||
            fail "$(basename "$package") does not depend on $wanted: $(field "$package" Depends)"
    done
}
# Exactly the library of this version for its own packages, which share its internals.
for package in "$dev" "$qmlmodule" "$designer" ${python_example:+"$python"}; do
    grep -Fq "libduvadaliquidindicator1 (= $version)" <<<"$(field "$package" Depends)" ||
        fail "$(basename "$package") does not depend on libduvadaliquidindicator1 (= $version)"
done
depends_on "$runtime" libqt6widgets6 libqt6gui6 libqt6core6 libc6
depends_on "$dev" qt6-base-dev
depends_on "$qmlmodule" libqt6quick6 libqt6qml6 qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-workerscript
depends_on "$designer" libqt6core6 libc6
[ -z "$python_example" ] || depends_on "$python" python3-pyqt6 python3-pyqt6.sip libqt6widgets6 libc6
grep -Eq 'designer-qt6' <<<"$(field "$designer" Recommends)" || fail "the Designer package does not recommend designer-qt6"
# Every package named in a relation exists in Debian 12 (apt knows it) or is one of these.
ours=" libduvadaliquidindicator1 libduvadaliquidindicator-dev "
for package in "${all[@]}"; do
    for relation in Depends Recommends; do
        for name in $(field "$package" "$relation" | tr ',|' '\n\n' | awk '{ print $1 }'); do
            [[ $ours == *" $name "* ]] || apt-cache show "$name" >/dev/null 2>&1 ||
                fail "$(basename "$package") names $name in $relation, which Debian does not have"
        done
    done
done
[ "$(dpkg-deb --ctrl-tarfile "$runtime" | tar -xO ./shlibs)" = \
    "libDUvadaLiquidIndicator $major libduvadaliquidindicator1 (>= $version)" ] ||
    fail "the library's shlibs file is not as expected"
[ "$(dpkg-deb --ctrl-tarfile "$runtime" | tar -xO ./triggers)" = "activate-noawait ldconfig" ] ||
    fail "the library's package does not trigger ldconfig"
for section in "$runtime":libs "$dev":libdevel "$qmlmodule":libs "$designer":devel "$doc":doc \
    ${python_example:+"$python":python}; do
    [ "$(field "${section%:*}" Section)" = "${section##*:}" ] ||
        fail "$(basename "${section%:*}")'s section is $(field "${section%:*}" Section)"
done
for package in "${all[@]}"; do
    [ "$(field "$package" Version)" = "$version" ] || fail "$(basename "$package") has version $(field "$package" Version)"
    lintian --pedantic --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1 || true
    ! grep -E '^(E|W|P):' "$work/lintian.log" ||
        fail "lintian --pedantic reports errors, warnings or pedantic tags for $(basename "$package")"
done
echo "ok: the ${#all[@]} packages, lintian --pedantic clean"

root=$work/root
for package in "${all[@]}"; do
    dpkg-deb -x "$package" "$root"
done
export QT_QPA_PLATFORM=offscreen
# The library as the root's dynamic linker would find it under /usr.
export LD_LIBRARY_PATH=$root/usr/lib/$multiarch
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
QML_IMPORT_PATH=$root${qml} timeout 3 /usr/lib/qt6/bin/qml "$qml_example" \
    >"$work/qml.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the QML stopwatch on the packaged module ended with status $status: $(cat "$work/qml.log")"
! grep -q 'module "DUvada.LiquidIndicator" is not installed' "$work/qml.log" || fail "the packaged QML module is not found"
echo "ok: the QML stopwatch runs on the packaged QML module"

if [ -n "$python_example" ]; then
    status=0
    PYTHONPATH=$root/usr/lib/python3/dist-packages timeout 3 /usr/bin/python3 "$python_example" \
        >"$work/python.log" 2>&1 || status=$?
    [ "$status" -eq 124 ] ||
        fail "the Python stopwatch on the packaged module ended with status $status: $(cat "$work/python.log")"
    grep -q "/root/usr/lib/python3/dist-packages/duvada/" <(PYTHONPATH=$root/usr/lib/python3/dist-packages \
        /usr/bin/python3 -c 'import duvada; print(duvada.__file__)') || fail "python3 does not take the packaged module"
    echo "ok: the Python stopwatch runs on the packaged module"
fi
