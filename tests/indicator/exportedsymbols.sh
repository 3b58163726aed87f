#!/usr/bin/env bash
# exportedsymbols.sh <shared library> <example source> <work folder> <public header>...
#
# The shared display widget library exports its interface and nothing else:
# the widget's class (members, vtable, type information) and the meta-object
# of its enumerations. Then a program that uses the widget (the stopwatch
# example) is linked against it alone, so that nothing the interface needs
# was left hidden, and started for a moment.
set -euo pipefail
usage="usage: exportedsymbols.sh <library> <example source> <work folder> <public header>..."
library=${1:?$usage}
example=${2:?$usage}
work=${3:?$usage}
shift 3
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
fail() { echo "FAIL: $*" >&2; exit 1; }

symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
api='^(DUvada::TDUvadaLiquidIndicator::.*|non-virtual thunk to DUvada::TDUvadaLiquidIndicator::.*|(typeinfo|typeinfo name|vtable) for DUvada::TDUvadaLiquidIndicator|DUvada::staticMetaObject)$'
others=$(grep -Ev "$api" <<<"$symbols" || true)
[ -z "$others" ] || fail "symbols outside the widget's interface are exported:
$others"
for wanted in 'DUvada::TDUvadaLiquidIndicator::setIndicatorstring(QByteArray const&)' \
    'DUvada::TDUvadaLiquidIndicator::staticMetaObject' 'vtable for DUvada::TDUvadaLiquidIndicator' 'DUvada::staticMetaObject'; do
    grep -Fxq "$wanted" <<<"$symbols" || fail "'$wanted' is not exported"
done
echo "exports: $(wc -l <<<"$symbols") symbols, all of the widget's interface"

rm -rf "$work"
mkdir -p "$work/include"
cp "$@" "$work/include/"
read -r -a qt_flags <<<"$(pkg-config --cflags --libs Qt6Widgets)"
g++ -std=c++17 -fPIC -I"$work/include" "$example" -o "$work/stopwatch" \
    -L"$(dirname "$library")" -l:"$(basename "$library")" "${qt_flags[@]}" -Wl,-rpath,"$(dirname "$library")" ||
    fail "the example does not link against the shared library alone"
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$work/stopwatch" || status=$?
[ "$status" -eq 124 ] || fail "the example linked against the shared library ended with status $status"
echo "the example links against the shared library and runs"
rm -rf "$work"
