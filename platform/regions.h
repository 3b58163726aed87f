#pragma once
// Window and clip regions as the display widget uses them. A polygon region
// covers the pixels whose centres lie inside the polygon under the alternate
// (even-odd) rule, right and bottom edges excluded.

#include <QList>
#include <QPolygon>
#include <QRegion>

#include <cstdint>

namespace Platform {

// Tallest polygon whose region Qt builds (its time grows with the square of the
// rows); taller ones are scanned row by row, bounding a region's build time.
constexpr std::int64_t kMaxQtRegionRows = 2048;

// The square beyond which region rows and columns are cut: bounds the rows
// scanned for absurd coordinates. A widget that draws regions keeps what it
// draws inside.
constexpr std::int64_t kRegionGuardLow = -16384;
constexpr std::int64_t kRegionGuardHigh = 49152;

QRegion CreateRectRgn(int left, int top, int right, int bottom);
QRegion CreatePolygonRgn(const QPolygon &polygon);
// The same region cut to the bounds; only the rows within them are scanned,
// so the time follows the bounds, not the outline's size.
QRegion CreatePolygonRgn(const QPolygon &polygon, const QRect &bounds);
// Alternate fill across all polygons: a pixel is inside when an odd number of
// the polygons cover it.
QRegion CreatePolyPolygonRgn(const QList<QPolygon> &polygons);

} // namespace Platform
