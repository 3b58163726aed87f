#pragma once
// Window and clip regions as the display widget uses them. A polygon region
// covers the pixels whose centres lie inside the polygon under the alternate
// (even-odd) rule, right and bottom edges excluded.

#include <QList>
#include <QPolygon>
#include <QRegion>

class QWidget;

namespace Platform {

QRegion CreateRectRgn(int left, int top, int right, int bottom);
QRegion CreatePolygonRgn(const QPolygon &polygon);
// The same region cut to the bounds; only the rows within them are scanned,
// so the time follows the bounds, not the outline's size.
QRegion CreatePolygonRgn(const QPolygon &polygon, const QRect &bounds);
// Alternate fill across all polygons: a pixel is inside when an odd number of
// the polygons cover it.
QRegion CreatePolyPolygonRgn(const QList<QPolygon> &polygons);
// The window's shape: only the region's pixels of the widget are shown.
void SetWindowRgn(QWidget *window, const QRegion &region);

} // namespace Platform
