#pragma once
// Segment, colon dot, decimal point and matrix dot shapes of one cell.
// Coordinates are relative to the cell's top-left corner; only the cell's
// width and height matter.

#include "indicatordefaults.h"
#include "geometrytypes.h"

#include <array>

namespace DUvada {

// What the shapes depend on besides the cell: the kind, the style and whether
// the hover width effect is on (hovered with maWidth or maBoth).
struct ShapeStyle {
    TIAIndicatorKind kind = Defaults::IndicatorKind;
    TIAIndicatorStyle style = Defaults::IndicatorStyle;
    bool widthEffect = false;
};

// Segment indexes: 1 lower-left, 2 upper-left, 3 top, 4 upper-right,
// 5 lower-right, 6 bottom, 7 middle; 8 the decimal point (ik7segment) or the
// upper colon dot (ik9segment); 9 the lower colon dot and 10 the decimal point
// (ik9segment). Any other index gives six points at the cell's corner.
std::array<TPoint, 6> SegmentPoints(const ShapeStyle &shape, const TRect &cell, std::int32_t index);
// Matrix dots: row 1 (top) to 7, column 1 (left) to 5.
std::array<TPoint, 4> MatrixDotPoints(const ShapeStyle &shape, const TRect &cell, std::int32_t row,
                                      std::int32_t column);

// The same shapes into a list, which is set to exactly their points.
void SegmentPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t index, Tpoints &points);
void MatrixDotPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t row, std::int32_t column,
                      Tpoints &points);

} // namespace DUvada
