#pragma once
// Segment, colon dot, decimal point and matrix dot shapes of one cell.

#include "indicatortypes.h"

namespace Indicator {

// What the shapes depend on besides the cell: the kind, the style and whether
// the hover width effect is on (hovered with maWidth or maBoth).
struct ShapeStyle {
    TIAIndicatorKind kind = ik7segment;
    TIAIndicatorStyle style = isNormal;
    bool widthEffect = false;
};

void SegmentPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t index, Tpoints &points);
void MatrixDotPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t row, std::int32_t column,
                      Tpoints &points);

} // namespace Indicator
