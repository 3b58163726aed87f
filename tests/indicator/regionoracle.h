#pragma once
// The regions of polygons by a second, independent scan: the oracle the
// display's own scan (polygonscan.h) and its painted pixels are checked
// against. A polygon region covers the pixels whose centres lie inside the
// polygon under the alternate (even-odd) rule, right and bottom edges
// excluded. Polygons up to kMaxQtRegionRows rows tall are Qt's own regions;
// taller ones are scanned row by row here.

#include "geometrytypes.h"
#include "painting.h"

#include <QList>
#include <QPolygon>
#include <QRegion>

#include <cstdint>

namespace Oracle {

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

// The polygons of a poly-polygon list: the first polygonCount entries of
// counts, as far as the points reach.
QList<QPolygon> ToQPolygons(const DUvada::PolygonList &list);
// One span per line of each of the region's rectangles.
DUvada::Spans SpansOf(const QRegion &region);

} // namespace Oracle
