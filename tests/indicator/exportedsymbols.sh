#!/usr/bin/env bash
# exportedsymbols.sh <shared library> <library source folder> <example source> <work folder> <public header>...
#
# The shared display library exports its interface and nothing else: the
# widget's class (members, vtable, type information) and the meta-object of
# its enumerations, and beside them only what its headers mark
# DUVADA_INTERNAL_EXPORT for the library's own plugins (classes and
# functions of the namespace DUvada). Then a program that uses the widget
# (the stopwatch example) is linked against it alone, so that nothing the
# interface needs was left hidden, and started for a moment.
set -euo pipefail
usage="usage: exportedsymbols.sh <library> <library source folder> <example source> <work folder> <public header>..."
library=${1:?$usage}
sources=${2:?$usage}
example=${3:?$usage}
work=${4:?$usage}
shift 4
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
fail() { echo "FAIL: $*" >&2; exit 1; }

symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
api='^(DUvada::(TDUvada)?LiquidIndicator::.*|non-virtual thunk to DUvada::(TDUvada)?LiquidIndicator::.*|(typeinfo|typeinfo name|vtable) for DUvada::(TDUvada)?LiquidIndicator|DUvada::staticMetaObject|DUvada::operator<<\(QDebug, DUvada::TColor\))$'
# The names the headers mark for the plugins: classes, and functions of the namespace.
classes=$(grep -rhoE 'class DUVADA_INTERNAL_EXPORT [A-Za-z0-9_]+' "$sources" | awk '{ print $3 }' | paste -sd'|')
functions=$(grep -rhoE 'DUVADA_INTERNAL_EXPORT [A-Za-z0-9_:<> ]+[ &*]([A-Za-z0-9_]+)\(' "$sources" |
    sed -E 's/.*[ &*]([A-Za-z0-9_]+)\($/\1/' | paste -sd'|')
[ -n "$classes" ] && [ -n "$functions" ] || fail "found no DUVADA_INTERNAL_EXPORT in $sources"
internal="^(DUvada::($classes)::.*|(typeinfo|typeinfo name|vtable) for DUvada::($classes)(::.*)?|DUvada::($functions)\(.*)$"
others=$(grep -Ev "$api" <<<"$symbols" | grep -Ev "$internal" || true)
[ -z "$others" ] || fail "symbols outside the widget's interface are exported:
$others"
for wanted in 'DUvada::TDUvadaLiquidIndicator::setIndicatorstring(QByteArray const&)' \
    'DUvada::TDUvadaLiquidIndicator::staticMetaObject' 'vtable for DUvada::TDUvadaLiquidIndicator' 'DUvada::staticMetaObject'; do
    grep -Fxq "$wanted" <<<"$symbols" || fail "'$wanted' is not exported"
done
echo "exports: $(wc -l <<<"$symbols") symbols, all of the widget's interface or marked for the plugins"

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
