#!/usr/bin/env bash
# Takes qml-stopwatch.png beside this script: the QML stopwatch example on
# the display's module of a build folder, on Qt's offscreen platform.
# Usage: docs/screenshots/take-qml-screenshot.sh [path/to/build]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${1:-$here/../../build}")
QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH=$build/qml /usr/lib/qt6/bin/qml "$here/qml-stopwatch-shot.qml"
