#pragma once
// Frame layout: text into cells, cells into polygons, turned and centred in
// the widget; the bevel rings and the window outline go through the same turn.

#include "shapes.h"

#include <string>

namespace Indicator {

// Everything the layout reads from the widget.
struct LayoutInput {
    std::int32_t IndicatorWidth = 172;
    std::int32_t IndicatorHeight = 36;
    std::int32_t IndicatorAngle = 0;
    std::int32_t IndicatorGap = 2;
    std::int32_t SignNumber = 10;
    TIABevelKind OuterBevel = bkUP;
    TIABevelKind InnerBevel = bkDown;
    std::int32_t OuterBevelWidth = 2;
    std::int32_t InnerBevelWidth = 2;
    ShapeStyle shape;
    std::string Indicatorstring; // 8-bit characters
    std::int32_t Width = 172;    // the widget's own size
    std::int32_t Height = 36;
};

struct Cell {
    unsigned char glyph = ' ';
    bool dot = false;
    friend bool operator==(const Cell &a, const Cell &b) { return a.glyph == b.glyph && a.dot == b.dot; }
};

std::int32_t Margin(const LayoutInput &in);
// Cells shown for the text, cell 1 first; always SignNumber of them.
std::vector<Cell> CellsOfText(const std::string &text, TIAIndicatorKind kind, std::int32_t signNumber);
// The layout stages of a frame rebuild: fills the lit and unlit lists from scratch.
void LayoutFrame(const LayoutInput &in, PolygonList &lit, PolygonList &unlit);
// The 16 bevel points (top, left, bottom, right quads) of the ring between the
// insets o and o + d, turned and shifted into widget coordinates.
Tpoints BevelPoints(const LayoutInput &in, std::int32_t o, std::int32_t d);
Tpoints OuterBevelPoints(const LayoutInput &in);
Tpoints InnerBevelPoints(const LayoutInput &in);
// The four corners of the turned indicator rectangle in widget coordinates.
Tpoints WindowRegionPoints(const LayoutInput &in);

struct TurnedSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The widget size that holds the indicator rectangle turned by the angle.
TurnedSize RotatedSize(std::int32_t indicatorWidth, std::int32_t indicatorHeight, std::int32_t angle);

} // namespace Indicator
