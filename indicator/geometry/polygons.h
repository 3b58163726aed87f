#pragma once
// Poly-polygon lists and the turn of points by the indicator angle.
// Plain functions: they touch nothing but their arguments.
//
// Coordinates wrap modulo 2^32 where a shift leaves the 32-bit range. The turn
// is exact for every point of an indicator below 32768 pixels a side; beyond
// that x*x + y*y is formed in 64 bits, so far points still turn soundly.

#include "geometrytypes.h"

namespace DUvada {

void AppendPolygon(Tpoints &points, Tintegers &counts, const Tpoints &polygon);
void MergePolygons(Tpoints &destPoints, const Tpoints &srcPoints, Tintegers &destCounts,
                   const Tintegers &srcCounts, std::int32_t &destCount, std::int32_t srcCount);
void MergePolygons(PolygonList &dest, const PolygonList &src);
void OffsetPoints(Tpoints &points, std::int32_t dx, std::int32_t dy);
// Angles are in tenths of a degree; a positive angle turns counter-clockwise on screen.
void RotatePointsAtOrigin(Tpoints &points, std::int32_t angle);
void RotatePoints(Tpoints &points, std::int32_t cx, std::int32_t cy, std::int32_t angle);

// The angle in radians, a * pi / 1800, in extended precision (any 32-bit angle).
long double AngleInRadians(std::int32_t angle);

} // namespace DUvada
