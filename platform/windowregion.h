#pragma once
// A widget's window region: the part of the regions (regions.h) that needs
// Qt Widgets, kept apart so that the display's frame links Qt GUI alone.

#include <QRegion>

class QWidget;

namespace Platform {

// The window's shape: only the region's pixels of the widget are shown.
void SetWindowRgn(QWidget *window, const QRegion &region);

} // namespace Platform
