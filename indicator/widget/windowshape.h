#pragma once
// A widget's window shape, the quirk of Qt's masks behind one function.

#include <QRegion>

class QWidget;

namespace DUvada {

// Only the region's pixels of the widget are shown; an empty region hides
// the whole widget (where an empty mask means "no mask" to Qt).
void SetWindowShape(QWidget *widget, const QRegion &region);

} // namespace DUvada
