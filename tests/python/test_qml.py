"""The QML module DUvada.LiquidIndicator loaded from Python by a
QQmlApplicationEngine (PyQt6's Qt Quick), from the build's import path in
QML_IMPORT_PATH."""

from PyQt6.QtCore import QObject, QUrl
from PyQt6.QtQml import QQmlApplicationEngine
from PyQt6.QtQuick import QQuickWindow

QML = b"""
import QtQuick
import DUvada.LiquidIndicator

Window {
    width: 300; height: 80
    LiquidIndicator {
        objectName: "lcd"
        signNumber: 5
        indicatorKind: LiquidIndicator.Segment9
        colorScheme: LiquidIndicator.Plasma
        text: "12:34"
    }
}
"""


def test_qml_module_from_python(qtbot):
    engine = QQmlApplicationEngine()
    warnings = []
    engine.warnings.connect(warnings.extend)
    engine.loadData(QML, QUrl("inline.qml"))
    assert engine.rootObjects(), [w.toString() for w in warnings]
    window = engine.rootObjects()[0]
    assert isinstance(window, QQuickWindow)
    lcd = window.findChild(QObject, "lcd")
    assert lcd.property("text") == "12:34"
    assert lcd.property("signNumber") == 5
    # Written from Python through Qt's property system.
    lcd.setProperty("text", "56:78")
    assert lcd.property("text") == "56:78"
    window.show()
    qtbot.waitExposed(window)
    picture = window.grabWindow()
    assert picture.pixelColor(10, 10).name() != picture.pixelColor(299, 79).name()  # the display drawn
    window.close()
