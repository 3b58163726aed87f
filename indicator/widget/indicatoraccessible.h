#pragma once
// What screen readers learn of the display widget: a static text whose name
// and value are the shown text, and a change event whenever that text changes.

namespace DUvada {

class TDUvadaLiquidIndicator;

// Registers the widget's accessible interface with Qt; only the first call acts.
void InstallAccessibleFactory();

// Tells assistive technology that the widget's text changed.
void NotifyAccessibleTextChanged(TDUvadaLiquidIndicator *widget);

} // namespace DUvada
