"""Qt Designer forms that name DUvada::LiquidIndicator, loaded with
PyQt6.uic.loadUi and compiled by pyuic6, through the module's uic plugin
(installed into PyQt6/uic/widget-plugins; here taken from the source tree)."""

import io
import os
from pathlib import Path

import pytest
from PyQt6 import uic
from PyQt6.QtWidgets import QSpinBox, QWidget

from duvada import LiquidIndicator

FORM = Path(__file__).parent / "forms" / "spinlcd.ui"


@pytest.fixture(autouse=True)
def uic_plugin(monkeypatch):
    monkeypatch.setattr(uic.objcreator, "widgetPluginPath",
                        uic.objcreator.widgetPluginPath + [os.environ["DUVADA_UIC_PLUGIN_DIR"]])


def check_form(form):
    lcd = form.findChild(QWidget, "lcd")
    assert type(lcd) is LiquidIndicator
    assert lcd.signNumber() == 5
    assert lcd.indicatorKind() == LiquidIndicator.IndicatorKind.Segment9
    assert lcd.innerBevel() == LiquidIndicator.BevelKind.BevelNone
    # The form's colour is written after its scheme.
    assert lcd.colorScheme() == LiquidIndicator.ColorScheme.Plasma
    assert lcd.numberForeColor().name() == "#123456"
    assert lcd.text() == "12:34"
    form.findChild(QSpinBox, "spinBox").setValue(321)  # the form's connection to display(int)
    assert lcd.text() == "321"


def test_load_ui(qtbot):
    form = uic.loadUi(str(FORM))
    qtbot.addWidget(form)
    check_form(form)


def test_load_ui_into_a_python_class(qtbot):
    class Panel(QWidget):
        def __init__(self):
            super().__init__()
            uic.loadUi(str(FORM), self)

    panel = Panel()
    qtbot.addWidget(panel)
    assert isinstance(panel.lcd, LiquidIndicator)
    check_form(panel)


def test_pyuic6_code(qtbot):
    code = io.StringIO()
    uic.compileUi(str(FORM), code)
    assert "from duvada import" in code.getvalue() or "import duvada" in code.getvalue()
    scope = {}
    exec(code.getvalue(), scope)
    form = QWidget()
    qtbot.addWidget(form)
    ui = scope["Ui_SpinLcd"]()
    ui.setupUi(form)
    check_form(form)
