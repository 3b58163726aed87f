"""The same pixels: the Python module's widget grabbed against the C++
widget given the same properties (render-widget, a C++ program of these
tests, in RENDER_WIDGET)."""

import enum
import os
import subprocess

import pytest
from PyQt6.QtGui import QColor, QImage, QPixmap
from PyQt6.QtWidgets import QSpinBox

from duvada import LiquidIndicator

L = LiquidIndicator


def material(folder, name, colours):
    """A 6 x 6 picture of stripes in the given colours, as a file and a pixmap."""
    image = QImage(6, 6, QImage.Format.Format_RGB32)
    for y in range(6):
        for x in range(6):
            image.setPixelColor(x, y, QColor(colours[(x + y) % len(colours)]))
    path = folder / name
    assert image.save(str(path), "PNG")
    return path


# Each a set of properties in Qt's names, written in this order.
PROPERTY_SETS = {
    "default": {},
    "plasma 9-segment": {"signNumber": 5, "indicatorKind": L.IndicatorKind.Segment9,
                         "colorScheme": L.ColorScheme.Plasma, "text": "12:34"},
    "matrix thick bevels": {"indicatorKind": L.IndicatorKind.Matrix5x7, "signNumber": 6,
                            "indicatorWidth": 240, "indicatorHeight": 50, "indicatorStyle": L.IndicatorStyle.Thick,
                            "innerBevel": L.BevelKind.BevelUp, "outerBevel": L.BevelKind.BevelDown,
                            "outerBevelWidth": 6, "text": "Tea 42"},
    "colours": {"backColor": QColor("#203040"), "bevelColor": QColor("#a0a000"),
                "numberForeColor": QColor("#00ff80"), "numberBackColor": QColor("#304050"), "text": "-8.5"},
    "turned 90": {"indicatorAngle": 900, "signNumber": 4, "text": "1.2.3.4", "indicatorStyle": L.IndicatorStyle.Thin},
    "turned 30, transparent": {"indicatorAngle": 300, "transparentMode": L.TransparentMode.BackTransparent,
                               "colorScheme": L.ColorScheme.Velmor, "text": "56"},
    "gap and no bevels": {"indicatorGap": -4, "innerBevel": L.BevelKind.BevelNone,
                          "outerBevel": L.BevelKind.BevelNone, "colorScheme": L.ColorScheme.InvSilver, "text": "7"},
    "materials": {"backMaterial": ("back.png", ["#804020", "#208040"]),
                  "foreMaterial": ("fore.png", ["#ffffff", "#ffff00", "#00ffff"]),
                  "materialMode": L.MaterialMode.Tile, "materialShadowMode": L.MaterialShadowMode.ShadowLight,
                  "text": "88"},
}


def cpp_argument(name, value, folder):
    if isinstance(value, enum.Enum):
        return f"{name}={value.name}"
    if isinstance(value, QColor):
        return f"{name}={value.name()}"
    if isinstance(value, tuple):
        return f"{name}={material(folder, *value)}"
    return f"{name}={value}"


def python_value(value, folder):
    return QPixmap(str(material(folder, *value))) if isinstance(value, tuple) else value


def cpp_picture(folder, properties):
    out = folder / "cpp.png"
    arguments = [cpp_argument(name, value, folder) for name, value in properties.items()]
    subprocess.run([os.environ["RENDER_WIDGET"], str(out), *arguments], check=True, timeout=60)
    return QImage(str(out)).convertToFormat(QImage.Format.Format_ARGB32)


def python_picture(lcd):
    lcd.resize(lcd.sizeHint())
    return lcd.grab().toImage().convertToFormat(QImage.Format.Format_ARGB32)


def first_difference(a, b):
    if a.size() != b.size():
        return f"size {a.width()} x {a.height()} against {b.width()} x {b.height()}"
    for y in range(a.height()):
        for x in range(a.width()):
            if a.pixel(x, y) != b.pixel(x, y):
                return f"pixel ({x}, {y}): #{a.pixel(x, y):08x} against #{b.pixel(x, y):08x}"
    return None


@pytest.mark.parametrize("properties", PROPERTY_SETS.values(), ids=PROPERTY_SETS.keys())
def test_same_pixels_as_the_cpp_widget(qtbot, tmp_path, properties):
    lcd = L()
    qtbot.addWidget(lcd)
    for name, value in properties.items():
        getattr(lcd, "set" + name[0].upper() + name[1:])(python_value(value, tmp_path))
    python, cpp = python_picture(lcd), cpp_picture(tmp_path, properties)
    assert not cpp.isNull()
    assert python == cpp, first_difference(python, cpp)


def test_spin_box_through_display_shows_the_cpp_pixels(qtbot, tmp_path):
    lcd = L(4)
    qtbot.addWidget(lcd)
    spin = QSpinBox()
    qtbot.addWidget(spin)
    spin.setRange(0, 9999)
    spin.valueChanged.connect(lcd.display)
    spin.setValue(1234)
    python, cpp = python_picture(lcd), cpp_picture(tmp_path, {"signNumber": 4, "text": "1234"})
    assert python == cpp, first_difference(python, cpp)
