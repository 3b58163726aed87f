# PyQt6.uic's widget plugin for the display widget: loadUi() and pyuic6 find
# the class a Qt Designer form names DUvada::LiquidIndicator (whatever header
# the form gives) in the module duvada, and read the form's enumeration
# values (DUvada::LiquidIndicator::Plasma) as PyQt6's scoped ones
# (LiquidIndicator.ColorScheme.Plasma). Installed into PyQt6/uic/widget-plugins,
# where uic loads every plugin; without the module duvada it stays unused.

import duvada
from PyQt6.uic import enum_map

for _enum in vars(duvada.LiquidIndicator).values():
    if isinstance(_enum, type) and hasattr(_enum, "__members__"):
        for _key in _enum.__members__:
            for _scope in ("DUvada::LiquidIndicator", "LiquidIndicator"):
                enum_map.EnumMap["%s::%s" % (_scope, _key)] = "%s::%s::%s" % (_scope, _enum.__name__, _key)

# loadUi imports the module with the names below as its from-list, and Python
# takes a dotted name missing there for a submodule: the form's class name
# is made an attribute too.
setattr(duvada, "DUvada.LiquidIndicator", duvada.LiquidIndicator)

pluginType = MODULE  # noqa: F821  (given by uic)


def moduleInformation():
    # The form's class DUvada::LiquidIndicator (which uic reads as
    # DUvada.LiquidIndicator), and the scopes of its enumeration values.
    return "duvada", ("DUvada.LiquidIndicator", "DUvada", "LiquidIndicator")
