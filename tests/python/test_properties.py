"""The module's class against the C++ class's meta-object: every property,
slot, signal and enumeration reachable from Python, values and change
signals passed through both ways, rejected values as the C++ class rejects
them."""

import pytest
from PyQt6.QtCore import QMetaMethod, QMetaObject, Q_ARG, Qt
from PyQt6.QtGui import QColor, QImage, QPixmap

from duvada import LiquidIndicator

L = LiquidIndicator
META = L.staticMetaObject


def own_properties():
    return [META.property(i) for i in range(META.propertyOffset(), META.propertyCount())]


def own_methods(kind):
    methods = (META.method(i) for i in range(META.methodOffset(), META.methodCount()))
    return [m for m in methods if m.methodType() == kind]


def getter_of(name):
    return "isHovered" if name == "hovered" else name


def comparable(value):
    """Pixmaps compare by their pixels."""
    return value.toImage() if isinstance(value, QPixmap) else value


def test_imports_as_pyqt6_users_write():
    import duvada
    from duvada import LiquidIndicator as imported

    assert duvada.LiquidIndicator is imported
    assert issubclass(imported, __import__("PyQt6.QtWidgets").QtWidgets.QWidget)
    assert repr(imported).endswith("duvada.LiquidIndicator'>")


def test_every_property_has_getter_setter_and_signal(lcd):
    for prop in own_properties():
        name = prop.name()
        value = getattr(lcd, getter_of(name))()
        assert comparable(value) == comparable(lcd.property(name)), name
        if prop.isWritable():
            assert callable(getattr(lcd, "set" + name[0].upper() + name[1:])), name
        assert prop.hasNotifySignal(), name
        assert hasattr(L, bytes(prop.notifySignal().name()).decode()), name


@pytest.mark.parametrize("kind", [QMetaMethod.MethodType.Slot, QMetaMethod.MethodType.Signal])
def test_every_slot_and_signal_is_bound(kind):
    for method in own_methods(kind):
        if method.access() == QMetaMethod.Access.Public:
            assert hasattr(L, bytes(method.name()).decode()), bytes(method.methodSignature()).decode()


def test_enumerations_are_scoped_with_the_cpp_values():
    for i in range(META.enumeratorOffset(), META.enumeratorCount()):
        meta_enum = META.enumerator(i)
        py_enum = getattr(L, meta_enum.name())
        cpp = {meta_enum.key(k): meta_enum.value(k) for k in range(meta_enum.keyCount())}
        assert {m.name: m.value for m in py_enum} == cpp, meta_enum.name()
        # PyQt6's style: members only through their enumeration.
        assert not any(hasattr(L, key) for key in cpp), meta_enum.name()


def pixmap():
    """A material: QPixmap needs the application, which the tests' qapp makes."""
    image = QImage(4, 4, QImage.Format.Format_RGB32)
    image.fill(QColor("#336699"))
    return QPixmap.fromImage(image)

# name, a value other than the default, as the getter returns it
WRITES = [
    ("colorScheme", L.ColorScheme.Plasma),
    ("signNumber", 4),
    ("indicatorWidth", 300),
    ("indicatorHeight", 80),
    ("indicatorAngle", 450),
    ("indicatorGap", -3),
    ("text", "12:34"),
    ("indicatorKind", L.IndicatorKind.Matrix5x7),
    ("innerBevel", L.BevelKind.BevelNone),
    ("outerBevel", L.BevelKind.BevelDown),
    ("innerBevelWidth", 5),
    ("outerBevelWidth", 7),
    ("bevelColor", QColor("#102030")),
    ("backColor", QColor("#405060")),
    ("numberForeColor", QColor("#708090")),
    ("numberForeColor1", QColor("#a0b0c0")),
    ("numberBackColor", QColor("#d0e0f0")),
    ("indicatorStyle", L.IndicatorStyle.Thick),
    ("mouseAction", L.MouseAction.ColorAndWidthEffect),
    ("transparentMode", L.TransparentMode.AllTransparent),
    ("materialShadowMode", L.MaterialShadowMode.ShadowNone),
    ("materialMode", L.MaterialMode.Tile),
    ("foreMaterialMode", L.MaterialMode.Tile),
]


@pytest.mark.parametrize("name,value", WRITES, ids=[w[0] for w in WRITES])
def test_setter_getter_and_change_signal(qtbot, lcd, name, value):
    setter = getattr(lcd, "set" + name[0].upper() + name[1:])
    with qtbot.waitSignal(getattr(lcd, name + "Changed"), timeout=1000) as changed:
        setter(value)
    assert changed.args == [value]
    assert getattr(lcd, name)() == value
    # The same value again: no signal.
    with qtbot.assertNotEmitted(getattr(lcd, name + "Changed")):
        setter(value)


@pytest.mark.parametrize("name", ["backMaterial", "foreMaterial"])
def test_materials_are_pixmaps(qtbot, lcd, name):
    material = pixmap()
    setter = getattr(lcd, "set" + name[0].upper() + name[1:])
    with qtbot.waitSignal(getattr(lcd, name + "Changed"), timeout=1000) as changed:
        setter(material)
    assert changed.args[0].toImage() == material.toImage()
    assert getattr(lcd, name)().toImage() == material.toImage()
    setter(QPixmap())
    assert getattr(lcd, name)().isNull()


def test_colour_scheme_writes_its_colours(lcd):
    lcd.setColorScheme(L.ColorScheme.Velmor)
    assert [lcd.backColor().name(), lcd.numberForeColor().name()] == ["#0000a0", "#76f3da"]


@pytest.mark.parametrize(
    "colour,expected",
    [
        (Qt.GlobalColor.red, "#ff0000"),  # converted as PyQt6 converts Qt.GlobalColor
        (QColor(0, 0, 255, 40), "#0000ff"),  # alpha dropped
        (QColor(), "#000000"),  # invalid: black
    ],
)
def test_colour_arguments(lcd, colour, expected):
    lcd.setBackColor(colour)
    assert lcd.backColor().name() == expected
    assert lcd.backColor().alpha() == 255


def test_text_is_str_and_latin1(lcd):
    lcd.setText("ab\u20ac")
    assert lcd.text() == "ab?"
    assert isinstance(lcd.text(), str)


def test_properties_in_the_constructor_as_pyqt_takes_them(qtbot):
    lcd = L(4, signNumber=6, colorScheme=L.ColorScheme.Black, text="42")
    qtbot.addWidget(lcd)
    assert (lcd.signNumber(), lcd.colorScheme(), lcd.text()) == (6, L.ColorScheme.Black, "42")


def test_cells_as_qlcdnumber_takes_its_digits(qtbot):
    lcd = L(5)
    qtbot.addWidget(lcd)
    assert lcd.signNumber() == 5


# setter, value, the Python exception (None: the C++ class's log line and
# the property kept)
REJECTED = [
    ("setSignNumber", 0, None),
    ("setIndicatorWidth", -1, None),
    ("setIndicatorHeight", 0, None),
    ("setInnerBevelWidth", 0, None),
    ("setOuterBevelWidth", -5, None),
    ("setSignNumber", 2**31, OverflowError),
    ("setIndicatorAngle", -(2**31) - 1, OverflowError),
    ("setColorScheme", 3, TypeError),
    ("setIndicatorKind", L.BevelKind.BevelUp, TypeError),
    ("setText", b"12", TypeError),
    ("setBackColor", "#ff0000", TypeError),
    ("setSignNumber", 2.5, TypeError),
    ("setBackMaterial", QImage(2, 2, QImage.Format.Format_RGB32), TypeError),
]


@pytest.mark.parametrize("setter,value,error", REJECTED, ids=[f"{r[0]}({r[1]!r})" for r in REJECTED])
def test_rejected_values(qtlog, lcd, setter, value, error):
    name = setter[3].lower() + setter[4:]
    before = getattr(lcd, name)()
    if error is None:
        getattr(lcd, setter)(value)
        categories = [r.context.category for r in qtlog.records if r.context]
        assert "duvada.liquidindicator" in categories, [r.message for r in qtlog.records]
    else:
        with pytest.raises(error):
            getattr(lcd, setter)(value)
    assert comparable(getattr(lcd, name)()) == comparable(before)


@pytest.mark.parametrize("value", [-(2**31), 2**31 - 1])
def test_any_32_bit_angle_and_gap(lcd, value):
    lcd.setIndicatorAngle(value)
    lcd.setIndicatorGap(value)
    assert (lcd.indicatorAngle(), lcd.indicatorGap()) == (value, value)
    lcd.grab()  # paints without a crash


def test_setters_are_qt_slots(lcd):
    QMetaObject.invokeMethod(lcd, "setSignNumber", Q_ARG(int, 3))
    assert lcd.signNumber() == 3
    QMetaObject.invokeMethod(lcd, "display", Q_ARG(str, "7"))
    assert lcd.text() == "7"
