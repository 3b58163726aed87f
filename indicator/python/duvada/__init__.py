"""The segment and dot-matrix display widget for PyQt6.

    from PyQt6.QtWidgets import QApplication
    from duvada import LiquidIndicator

    app = QApplication([])
    lcd = LiquidIndicator(5)
    lcd.setIndicatorKind(LiquidIndicator.IndicatorKind.Segment9)
    lcd.setColorScheme(LiquidIndicator.ColorScheme.Plasma)
    lcd.display("12:34")
    lcd.show()
    app.exec()

LiquidIndicator is the C++ class DUvada::LiquidIndicator of the library
libDUvadaLiquidIndicator: a QWidget with the same properties, slots
(display(int), display(float), display(str)), signals and enumerations,
under the same names. DUvada is the C++ namespace, for the names of Qt
Designer's forms (DUvada::LiquidIndicator).
"""

from PyQt6 import QtWidgets as _QtWidgets  # noqa: F401  (sip needs it loaded first)

from ._duvada import DUvada

LiquidIndicator = DUvada.LiquidIndicator

# Shown as Python meets them (duvada.LiquidIndicator, LiquidIndicator.ColorScheme),
# not under the C++ namespace that sip keeps for moc's signal signatures.
for _type in [LiquidIndicator] + [t for t in vars(LiquidIndicator).values() if isinstance(t, type)]:
    _type.__module__ = __name__
    _type.__qualname__ = _type.__qualname__.replace("DUvada.", "", 1)
del _type

__all__ = ["LiquidIndicator"]
__version__ = "@PROJECT_VERSION@"
