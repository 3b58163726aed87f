#pragma once
// Glyph tables and the polygons of one character cell.

#include "shapes.h"

namespace Indicator {

void BuildCellPolygons(const ShapeStyle &shape, const TRect &cell, unsigned char glyph, bool dot,
                       PolygonList &lit, PolygonList &unlit);

} // namespace Indicator
