"""The module's widget as PyQt6 code uses it: QLCDNumber's display slots and
overflow signal, pointer signals, Qt's ownership seen from Python, and
virtual functions overridden in Python."""

import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QEvent, QPointF, QSize
from PyQt6.QtGui import QEnterEvent
from PyQt6.QtWidgets import QApplication, QSpinBox, QVBoxLayout, QWidget

from duvada import LiquidIndicator

L = LiquidIndicator


# argument, cells, the text shown
DISPLAYED = [
    (42, 4, "42"),  # display(int)
    (-7, 4, "-7"),
    (True, 4, "1"),  # a bool is an int, as in PyQt6's QLCDNumber
    (2.5, 4, "2.5"),  # display(float)
    (2.0, 4, "2"),
    ("12:34", 5, "12:34"),  # display(str)
    ("", 3, ""),
]


@pytest.mark.parametrize("argument,cells,shown", DISPLAYED, ids=[repr(d[0]) for d in DISPLAYED])
def test_display_picks_the_overload_of_the_argument(qtbot, lcd, argument, cells, shown):
    lcd.setSignNumber(cells)
    with qtbot.assertNotEmitted(lcd.overflow):
        lcd.display(argument)
    assert lcd.text() == shown


@pytest.mark.parametrize("number", [123456, 12345.5, float("nan"), float("inf"), 2**31 - 1])
def test_a_number_that_does_not_fit_overflows_and_keeps_the_text(qtbot, lcd, number):
    lcd.setSignNumber(3)
    lcd.display("1")
    assert lcd.checkOverflow(number)
    with qtbot.waitSignal(lcd.overflow, timeout=1000):
        lcd.display(number)
    assert lcd.text() == "1"


def test_a_text_that_does_not_fit_shows_its_start_and_overflows(qtbot, lcd):
    lcd.setSignNumber(3)
    with qtbot.waitSignal(lcd.overflow, timeout=1000):
        lcd.display("abcdef")
    assert lcd.text().startswith("abc")


def test_display_rejects_what_no_overload_takes(lcd):
    with pytest.raises(TypeError):
        lcd.display([1])
    with pytest.raises(OverflowError):
        lcd.display(2**40)  # beyond a C++ int, and an int is never taken as a float


def test_spin_box_drives_display(qtbot, lcd):
    spin = QSpinBox()
    qtbot.addWidget(spin)
    spin.setRange(-999, 999)
    spin.valueChanged.connect(lcd.display)
    spin.setValue(-42)
    assert lcd.text() == "-42"


def test_pointer_signals(qtbot, lcd):
    lcd.show()
    qtbot.waitExposed(lcd)
    with qtbot.waitSignals([lcd.entered, lcd.hoveredChanged], timeout=1000):
        QApplication.sendEvent(lcd, QEnterEvent(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1)))
    assert lcd.isHovered()
    with qtbot.waitSignals([lcd.exited, lcd.hoveredChanged], timeout=1000):
        QApplication.sendEvent(lcd, QEvent(QEvent.Type.Leave))
    assert not lcd.isHovered()


def test_deleted_by_its_qt_parent_then_touched_from_python(qtbot):
    parent = QWidget()
    lcd = L(parent)
    lcd.setSignNumber(3)
    sip.delete(parent)
    assert sip.isdeleted(lcd)
    with pytest.raises(RuntimeError, match="deleted"):
        lcd.setSignNumber(4)
    with pytest.raises(RuntimeError, match="deleted"):
        lcd.text()


def test_deleted_later_by_its_parent(qtbot):
    parent = QWidget()
    lcd = L(parent)
    parent.deleteLater()
    qtbot.waitUntil(lambda: sip.isdeleted(lcd), timeout=1000)
    with pytest.raises(RuntimeError):
        lcd.display(1)


def test_the_parent_keeps_a_display_python_has_let_go(qtbot):
    parent = QWidget()
    qtbot.addWidget(parent)
    L(parent).setObjectName("lcd")
    gc.collect()
    found = parent.findChild(QWidget, "lcd")
    assert type(found) is L  # Qt hands it back as what it is
    found.display(5)
    assert found.text() == "5"


def test_a_display_without_parent_goes_with_its_last_reference(qtbot):
    lcd = L()
    destroyed = []
    lcd.destroyed.connect(lambda: destroyed.append(True))
    del lcd
    gc.collect()
    assert destroyed


class Bigger(L):
    """A Python subclass: C++ calls its overrides."""

    def __init__(self):
        super().__init__(3)
        self.painted = 0

    def sizeHint(self):
        return super().sizeHint() + QSize(10, 10)

    def paintEvent(self, event):
        self.painted += 1
        super().paintEvent(event)


def test_python_overrides_of_virtual_functions(qtbot):
    window = QWidget()
    qtbot.addWidget(window)
    layout = QVBoxLayout(window)
    layout.setContentsMargins(0, 0, 0, 0)
    bigger = Bigger()
    layout.addWidget(bigger)
    plain = L(3)
    assert layout.sizeHint() == plain.sizeHint() + QSize(10, 10)  # asked from C++
    bigger.grab()
    assert bigger.painted >= 1
    plain.deleteLater()
