#include "windowregion.h"

#include <QWidget>

namespace Platform {

void SetWindowRgn(QWidget *window, const QRegion &region)
{
    // An empty mask means "no mask" to Qt, but an empty window region hides the
    // whole window: a region holding only a pixel outside the widget does that.
    window->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

} // namespace Platform
