#pragma once
// Glyph tables and the polygons of one character cell.
//
// A cell always holds all of its polygons, in a fixed order: the segment
// indexes 1 to 8 (ik7segment) or 1 to 10 (ik9segment), or the 35 matrix dots
// row by row from the top, left to right. The glyph decides which are lit.

#include "shapes.h"

namespace DUvada {

// Which of a cell's polygons are lit: bit i stands for polygon i + 1 in the
// order above (matrix dot (row, column) is polygon (row - 1) * 5 + column).
struct CellPattern {
    std::uint64_t lit = 0;
    std::int32_t polygons = 0;         // 8, 10 or 35; 0 for a kind outside the enumeration
    std::int32_t pointsPerPolygon = 0; // 6 for segments, 4 for matrix dots
};

// The pattern of an 8-bit character. Characters without an entry show every
// polygon unlit; '.' and ',' in the segment kinds light the decimal point alone.
// The dot flag lights the decimal point of the segment kinds.
CellPattern PatternOfCell(TIAIndicatorKind kind, unsigned char glyph, bool dot);

// Empties the list and fills it with all of the cell's polygons, lit or not,
// in the order above, placed at the cell's top-left corner.
void AllCellPolygons(const ShapeStyle &shape, const TRect &cell, PolygonList &all);

// Empties both lists and fills them with the cell's polygons, placed at the
// cell's top-left corner.
void BuildCellPolygons(const ShapeStyle &shape, const TRect &cell, unsigned char glyph, bool dot,
                       PolygonList &lit, PolygonList &unlit);

} // namespace DUvada
