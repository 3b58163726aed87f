#!/usr/bin/python3
"""The QML stopwatch (examples/qml-stopwatch/main.qml) started from Python:
a QQmlApplicationEngine loads it, and the QML module DUvada.LiquidIndicator
gives it its displays.

    python3 examples/python-stopwatch/stopwatch_qml.py

needs PyQt6's Qt Quick (python3-pyqt6.qtquick) and the QML module (Debian:
qml6-module-duvada-liquidindicator), or from a build
    QML_IMPORT_PATH=build/qml python3 examples/python-stopwatch/stopwatch_qml.py
"""

import sys
from pathlib import Path

from PyQt6.QtCore import QUrl
from PyQt6.QtGui import QGuiApplication
from PyQt6.QtQml import QQmlApplicationEngine

QML_FILE = Path(__file__).resolve().parent.parent / "qml-stopwatch" / "main.qml"


def main():
    app = QGuiApplication(sys.argv)
    engine = QQmlApplicationEngine()
    engine.load(QUrl.fromLocalFile(str(QML_FILE)))
    if not engine.rootObjects():
        return 1  # the engine has printed why
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
