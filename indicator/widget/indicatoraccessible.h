#pragma once
// What screen readers learn of a display widget (TDUvadaLiquidIndicator or
// LiquidIndicator): a static text whose name and value are the shown text,
// and a change event whenever that text changes.

class QByteArray;
class QWidget;

namespace DUvada {

// Registers the widgets' accessible interface with Qt; only the first call acts.
void InstallAccessibleFactory();

// Tells assistive technology that the widget's text (Latin-1) changed.
void NotifyAccessibleTextChanged(QWidget *widget, const QByteArray &text);

} // namespace DUvada
