#pragma once
// Frame layout: text into cells, cells into polygons, turned and centred in
// the widget; the bevel rings and the window outline go through the same turn.

#include "duvadainternal.h"
#include "indicatordefaults.h"
#include "indicatorlimits.h"
#include "shapes.h"

#include <string>
#include <string_view>

namespace DUvada {

// Everything the layout reads from the widget.
struct LayoutInput {
    std::int32_t IndicatorWidth = Defaults::IndicatorWidth;
    std::int32_t IndicatorHeight = Defaults::IndicatorHeight;
    std::int32_t IndicatorAngle = Defaults::IndicatorAngle;
    std::int32_t IndicatorGap = Defaults::IndicatorGap;
    std::int32_t SignNumber = Defaults::SignNumber;
    TIABevelKind OuterBevel = Defaults::OuterBevel;
    TIABevelKind InnerBevel = Defaults::InnerBevel;
    std::int32_t OuterBevelWidth = Defaults::OuterBevelWidth;
    std::int32_t InnerBevelWidth = Defaults::InnerBevelWidth;
    ShapeStyle shape;
    std::string Indicatorstring; // 8-bit characters
    std::int32_t Width = Defaults::IndicatorWidth;    // the widget's own size
    std::int32_t Height = Defaults::IndicatorHeight;
};

struct Cell {
    unsigned char glyph = ' ';
    bool dot = false;
    friend bool operator==(const Cell &a, const Cell &b) { return a.glyph == b.glyph && a.dot == b.dot; }
};

// With a SignNumber above kMaxLaidOutCells (indicatorlimits.h) only cells 1
// to kMaxLaidOutCells are built, all blank when the text is short.

// The band between the indicator's edge and the cells: the gap plus each
// bevel that is not bkNone. 32-bit sum, wrapping like the widget's integers.
std::int32_t Margin(const LayoutInput &in);

struct CellSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The cell size, falling back to the whole height and IndicatorWidth div
// SignNumber when the margin leaves no room (or a negative margin too much).
CellSize CellSizeOf(const LayoutInput &in);

// Cells shown for the text, cell 1 first: SignNumber of them, right-aligned,
// at most kMaxLaidOutCells (none when signNumber is below 1).
std::vector<Cell> CellsOfText(std::string_view text, TIAIndicatorKind kind, std::int32_t signNumber);
// The same into `cells`, whose memory is reused.
void CellsOfText(std::string_view text, TIAIndicatorKind kind, std::int32_t signNumber, std::vector<Cell> &cells);
// How many cells the whole text takes: in the segment kinds a dot or comma
// after a character shares its cell.
DUVADA_INTERNAL_EXPORT std::size_t CellsNeeded(std::string_view text, TIAIndicatorKind kind);
// Every polygon of every shown cell, turned and centred in the widget: cell
// by cell, and within a cell in its fixed order (glyphs.h). The text only
// decides which of them are lit, so a new text on the same geometry reuses
// them as they are.
//
// Cells too narrow to be apart share one rectangle and so the same polygons:
// such a run of cells is laid out once. Every cell on its own is a run of one.
struct CellPolygons {
    std::vector<Cell> cells;             // the cells of the text they were laid out for
    std::int32_t polygonsPerCell = 0;    // by the kind: 8, 10 or 35
    std::int32_t pointsPerPolygon = 0;   // 6 for segments, 4 for matrix dots
    std::vector<std::size_t> runStarts; // the first cell of each run, ascending from 0
    Tpoints points;                      // runs × polygonsPerCell × pointsPerPolygon

    // Whether some cells lie on top of each other (a run of more than one).
    bool Stacked() const { return runStarts.size() < cells.size(); }
    // The cells of run r: [RunStart(r), RunEnd(r)).
    std::size_t RunStart(std::size_t r) const { return runStarts[r]; }
    std::size_t RunEnd(std::size_t r) const { return r + 1 < runStarts.size() ? runStarts[r + 1] : cells.size(); }
    // The first point of polygon i (from 0) of run r (from 0); when no cells
    // are stacked, run r is cell r.
    const TPoint *Polygon(std::size_t r, std::int32_t i) const
    {
        return points.data() + (r * std::size_t(polygonsPerCell) + std::size_t(i)) * std::size_t(pointsPerPolygon);
    }
};

// The input of a frame built at a device pixel ratio above 1: every length
// in device pixels, so that layout and painting run for the device size.
// The widget's and the indicator's sizes are rounded up (DeviceSize), so that
// the frame covers every device pixel of the widget and an indicator that
// fills the widget still fills it; bevel widths and the gap go to the nearest
// pixel, halves away from zero. Values beyond 32 bits saturate. At a ratio of
// 1 (or below, or not a number) the input is returned as it is.
LayoutInput ScaledToDevice(LayoutInput in, double ratio);
// A size in device pixels: rounded up, as a whole product stays whole though
// the ratio is a binary fraction (10 x 1.1 is 11 pixels, not 12). The size
// as it is at a ratio of 1 or below.
DUVADA_INTERNAL_EXPORT std::int32_t DeviceSize(std::int32_t size, double ratio);

// The cells of the input's text and all their polygons, from scratch.
void LayoutCells(const LayoutInput &in, CellPolygons &polygons);
// The lit and unlit lists for the cells, which must be as many as the
// polygons were laid out for: each cell's lit polygons go to `lit` and the
// others to `unlit`, cell by cell, each cell's in its order. The lists are
// filled under the alternate rule, where two equal polygons cancel out: of a
// run of stacked cells each polygon goes to a list once if an odd number of
// the run's cells put it there, else not at all. So the lists hold at most
// one cell's polygons per run, however many cells lie on top of each other.
void SplitLitAndUnlit(const CellPolygons &polygons, const std::vector<Cell> &cells, TIAIndicatorKind kind,
                      PolygonList &lit, PolygonList &unlit);
// The layout stages of a frame rebuild: fills the lit and unlit lists from scratch.
void LayoutFrame(const LayoutInput &in, PolygonList &lit, PolygonList &unlit);
// Indicator coordinates to widget coordinates: turned about the indicator's
// centre by the angle, then centred in the widget.
void TurnAndCentre(const LayoutInput &in, Tpoints &points);
// The 16 bevel points (top, left, bottom, right quads) of the ring between the
// insets o and o + d, turned and shifted into widget coordinates.
Tpoints BevelPoints(const LayoutInput &in, std::int32_t o, std::int32_t d);
Tpoints OuterBevelPoints(const LayoutInput &in);
Tpoints InnerBevelPoints(const LayoutInput &in);
// The four corners of the turned indicator rectangle in widget coordinates.
DUVADA_INTERNAL_EXPORT Tpoints WindowRegionPoints(const LayoutInput &in);

struct TurnedSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The widget size that holds the indicator rectangle turned by the angle.
// Sizes beyond the 32-bit range (both sides near 2^31) saturate at INT32_MAX.
TurnedSize RotatedSize(std::int32_t indicatorWidth, std::int32_t indicatorHeight, std::int32_t angle);

} // namespace DUvada
