/*
 * Turns a text and a set of sizes into the point lists of one frame. LayoutFrame runs two stages:
 * LayoutCells groups the text into cells and places their polygons, then SplitLitAndUnlit sorts
 * those polygons by what each cell's glyph lights. The stages are separate so that the geometry
 * can be kept and only the split repeated for a new text. Cells, bevel rings and the window
 * outline start in indicator coordinates and pass through TurnAndCentre, which keeps them aligned
 * with each other. Nothing is held between calls: the results depend on the arguments alone, so an
 * input for a device pixel ratio has to go through ScaledToDevice before it is laid out.
 */
#include "layout.h"

#include "glyphs.h"
#include "polygons.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace DUvada {
namespace {

bool IsDot(unsigned char c)
{
    return c == '.' || c == ',';
}

// The cells the segment kinds make of a text, in order: a character folds a
// dot right behind it into its cell; a dot at the start shows in a blank cell;
// any other dot (one after a dot) takes a cell of its own. Stops as soon as
// takeCell returns false, so a long text is only read as far as it is shown.
template <typename TakeCell> void GroupSegmentCells(std::string_view text, TakeCell takeCell)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Only the very first character gets this treatment: "..5" gives a blank cell with a dot, then
    // a cell with the glyph '.', then the 5.
    if (n > 0 && IsDot(static_cast<unsigned char>(text[0]))) {
        if (!takeCell(Cell{' ', true}))
            return;
        i = 1;
    }
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A dot never folds another dot, so "1..2" makes three cells: 1 with its dot, '.' on its
        // own, and 2.
        const bool folds = !IsDot(c) && i + 1 < n && IsDot(static_cast<unsigned char>(text[i + 1]));
        if (!takeCell(Cell{c, folds}))
            return;
        i += folds ? 2 : 1;
    }
}

void SegmentCells(std::string_view text, std::int32_t signNumber, std::size_t shown, std::vector<Cell> &cells)
{
    // The first pass only counts, since the number of leading blanks must be known before any cell
    // is stored. It stops at signNumber, so textCells never exceeds it and the unsigned
    // subtraction below cannot wrap.
    std::size_t textCells = 0;
    GroupSegmentCells(text, [&](const Cell &) { return ++textCells < std::size_t(signNumber); });
    // Right-aligned: the blank cells come first.
    cells.clear();
    cells.reserve(shown);
    // The new elements are default cells, which are blank. With signNumber 10, "12.5" takes three
    // cells and gets seven blanks in front. When shown is smaller than signNumber the blanks alone
    // may fill it, and the second pass then adds nothing.
    cells.resize(std::min(std::size_t(signNumber) - textCells, shown));
    // The second pass reads from the start of the text again, so a text that is too long loses its
    // end, not its beginning.
    GroupSegmentCells(text, [&](const Cell &cell) {
        if (cells.size() >= shown)
            return false;
        cells.push_back(cell);
        return true;
    });
}

void MatrixCells(std::string_view text, std::int32_t signNumber, std::size_t shown, std::vector<Cell> &cells)
{
    // Each byte takes one cell here, dots included, so the length is known without a counting
    // pass. A long text is cut at its end, as in the segment kinds.
    const std::size_t length = std::min(text.size(), std::size_t(signNumber));
    cells.clear();
    cells.reserve(shown);
    cells.resize(std::min(std::size_t(signNumber) - length, shown));
    for (std::size_t i = 0; i < length && cells.size() < shown; ++i)
        cells.push_back(Cell{static_cast<unsigned char>(text[i]), false});
}

int CountBits(std::uint64_t bits)
{
    int count = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit.
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

void Clear(PolygonList &list)
{
    list.points.clear();
    list.counts.clear();
    list.polygonCount = 0;
}

bool SameCell(const TRect &a, const TRect &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// A saturating round for sizes, half to even like the turn.
std::int32_t NearestSize(long double value)
{
    // Only the upper bound needs a check: RotatedSize passes sums of absolute values, which are
    // never negative.
    const long double rounded = std::rint(value);
    return rounded < static_cast<long double>(INT32_MAX) ? static_cast<std::int32_t>(rounded) : INT32_MAX;
}

// A length times the device pixel ratio, rounded as `round` says and saturated to 32 bits.
template <typename Round> std::int32_t ScaledLength(std::int32_t length, double ratio, Round round)
{
    const long double scaled = round(static_cast<long double>(length) * ratio);
    // The clamp comes before the cast because converting a floating-point value outside the 32-bit
    // range is undefined.
    return static_cast<std::int32_t>(std::clamp<long double>(scaled, INT32_MIN, INT32_MAX));
}

// Widths and the gap: the nearest pixel, halves away from zero. (At a ratio
// above 1 a width of 1 or more stays at least 1.)
std::int32_t DeviceWidth(std::int32_t width, double ratio)
{
    return ScaledLength(width, ratio, [](long double v) { return std::round(v); });
}

} // namespace

LayoutInput ScaledToDevice(LayoutInput in, double ratio)
{
    // Written as a negated comparison so that a ratio that is not a number also leaves the input
    // unchanged.
    if (!(ratio > 1))
        return in;
    // The widget's and the indicator's sizes must round the same way, or equal sizes could come
    // out a pixel apart. The angle and SignNumber are not lengths and stay as they are.
    in.IndicatorWidth = DeviceSize(in.IndicatorWidth, ratio);
    in.IndicatorHeight = DeviceSize(in.IndicatorHeight, ratio);
    in.Width = DeviceSize(in.Width, ratio);
    in.Height = DeviceSize(in.Height, ratio);
    in.IndicatorGap = DeviceWidth(in.IndicatorGap, ratio);
    in.OuterBevelWidth = DeviceWidth(in.OuterBevelWidth, ratio);
    in.InnerBevelWidth = DeviceWidth(in.InnerBevelWidth, ratio);
    return in;
}

std::int32_t DeviceSize(std::int32_t size, double ratio)
{
    if (!(ratio > 1))
        return size;
    // The small subtraction absorbs the error of the binary ratio: 1.1 is stored slightly too
    // large, so 20 x 1.1 could land just above 22 and be rounded up to 23. A real fraction still
    // rounds up: 10 x 1.25 = 12.5 gives 13.
    return ScaledLength(size, ratio, [](long double v) { return std::ceil(v - 1e-9L); });
}

std::int32_t Margin(const LayoutInput &in)
{
    // Summed in 64 bits so that the addition cannot overflow; Wrap32 then brings it back to 32
    // bits. The defaults give 2 + 2 + 2 = 6.
    std::int64_t margin = in.IndicatorGap;
    if (in.OuterBevel != bkNone)
        margin += in.OuterBevelWidth;
    if (in.InnerBevel != bkNone)
        margin += in.InnerBevelWidth;
    return Wrap32(margin);
}

CellSize CellSizeOf(const LayoutInput &in)
{
    const std::int64_t twiceMargin = 2 * std::int64_t{Margin(in)};
    CellSize size;
    size.height = Wrap32(in.IndicatorHeight - twiceMargin);
    // A height above the indicator's comes from a negative margin or from wrapping. With the
    // defaults neither case applies: 36 - 12 = 24.
    if (size.height < 1 || size.height > in.IndicatorHeight)
        size.height = in.IndicatorHeight;
    // Leaves the width at 0 and keeps the divisions below from dividing by zero.
    if (in.SignNumber < 1)
        return size;
    const std::int32_t widest = in.IndicatorWidth / in.SignNumber;
    size.width = Wrap32(in.IndicatorWidth - twiceMargin) / in.SignNumber;
    // The defaults give (172 - 12) / 10 = 16, within the widest of 17. With fewer pixels than
    // signs the fallback is itself 0, and then the cells all share one rectangle, which
    // LayoutCells treats as a run.
    if (size.width < 1 || size.width > widest)
        size.width = widest;
    return size;
}

std::vector<Cell> CellsOfText(std::string_view text, TIAIndicatorKind kind, std::int32_t signNumber)
{
    std::vector<Cell> cells;
    CellsOfText(text, kind, signNumber, cells);
    return cells;
}

void CellsOfText(std::string_view text, TIAIndicatorKind kind, std::int32_t signNumber, std::vector<Cell> &cells)
{
    // The helpers convert signNumber to an unsigned size, so values below 1 must be turned away
    // first.
    if (signNumber < 1) {
        cells.clear();
        return;
    }
    const auto shown = std::size_t(std::min(signNumber, kMaxLaidOutCells));
    if (kind == ik5x7matrix)
        MatrixCells(text, signNumber, shown, cells);
    else
        SegmentCells(text, signNumber, shown, cells);
}

std::size_t CellsNeeded(std::string_view text, TIAIndicatorKind kind)
{
    if (kind == ik5x7matrix)
        return text.size();
    std::size_t cells = 0;
    // The callback keeps returning true, so unlike the layout this reads the whole text.
    GroupSegmentCells(text, [&cells](const Cell &) { return ++cells != 0; });
    return cells;
}

void LayoutCells(const LayoutInput &in, CellPolygons &polygons)
{
    polygons.cells = CellsOfText(in.Indicatorstring, in.shape.kind, in.SignNumber);
    // The blank glyph is asked only for the polygon and point counts, which depend on the kind and
    // not on the character.
    const CellPattern blank = PatternOfCell(in.shape.kind, ' ', false);
    polygons.polygonsPerCell = blank.polygons;
    polygons.pointsPerPolygon = blank.pointsPerPolygon;
    polygons.points.clear();
    polygons.runStarts.clear();

    const CellSize size = CellSizeOf(in);
    const std::int32_t margin = Margin(in);
    PolygonList cell;
    TRect previous;
    for (std::size_t k = 0; k < polygons.cells.size(); ++k) {
        const std::int64_t left = std::int64_t(k) * size.width;
        const TRect rect{Wrap32(left), 0, Wrap32(left + size.width), size.height};
        // Neighbouring rectangles are equal only when the cell width is 0, so comparing with the
        // previous one is enough to find a run. The check on k keeps the first cell from being
        // compared with a rectangle that was never set.
        if (k > 0 && SameCell(rect, previous))
            continue; // one more cell of the run
        polygons.runStarts.push_back(k);
        AllCellPolygons(in.shape, rect, cell);
        // The margin is added before the turn because it is measured along the indicator's own
        // axes; added afterwards, it would push a turned display off its place inside the bevels.
        OffsetPoints(cell.points, margin, margin);
        TurnAndCentre(in, cell.points);
        polygons.points.insert(polygons.points.end(), cell.points.begin(), cell.points.end());
        previous = rect;
    }
}

void SplitLitAndUnlit(const CellPolygons &polygons, const std::vector<Cell> &cells, TIAIndicatorKind kind,
                      PolygonList &lit, PolygonList &unlit)
{
    Clear(lit);
    Clear(unlit);
    // The mask covers exactly the polygons a cell has, such as 0xFF for 8, so that inverting the
    // lit bits sets no bits beyond them. Shifting by 64 would be undefined, hence the separate
    // case.
    const std::uint64_t all = polygons.polygonsPerCell >= 64 ? ~std::uint64_t{0}
                                                             : (std::uint64_t{1} << polygons.polygonsPerCell) - 1;
    // Per run: which polygons an odd number of its cells light, and leave unlit.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> odd(polygons.runStarts.size());
    std::size_t litPolygons = 0;
    std::size_t unlitPolygons = 0;
    for (std::size_t r = 0; r < odd.size(); ++r) {
        // The exclusive or flips a polygon's bit once per cell, leaving its parity. If two of
        // three stacked cells light a polygon, it is left out of the lit list and goes once into
        // the unlit list. In a run of one, each polygon lands in exactly one list.
        for (std::size_t k = polygons.RunStart(r); k < polygons.RunEnd(r); ++k) {
            const std::uint64_t litBits = PatternOfCell(kind, cells[k].glyph, cells[k].dot).lit;
            odd[r].first ^= litBits;
            odd[r].second ^= all & ~litBits;
        }
        litPolygons += std::size_t(CountBits(odd[r].first));
        unlitPolygons += std::size_t(CountBits(odd[r].second));
    }
    const auto pointsPerPolygon = std::size_t(polygons.pointsPerPolygon);
    lit.counts.reserve(litPolygons);
    lit.points.reserve(litPolygons * pointsPerPolygon);
    unlit.counts.reserve(unlitPolygons);
    unlit.points.reserve(unlitPolygons * pointsPerPolygon);
    for (std::size_t r = 0; r < odd.size(); ++r) {
        for (std::int32_t i = 0; i < polygons.polygonsPerCell; ++i) {
            for (auto [bits, list] : {std::pair{odd[r].first, &lit}, std::pair{odd[r].second, &unlit}}) {
                if ((bits >> i & 1) == 0)
                    continue;
                const TPoint *first = polygons.Polygon(r, i);
                list->points.insert(list->points.end(), first, first + pointsPerPolygon);
                list->counts.push_back(polygons.pointsPerPolygon);
            }
        }
    }
    // At most kMaxLaidOutCells × 35 polygons: far within 32 bits.
    lit.polygonCount = static_cast<std::int32_t>(lit.counts.size());
    unlit.polygonCount = static_cast<std::int32_t>(unlit.counts.size());
}

void LayoutFrame(const LayoutInput &in, PolygonList &lit, PolygonList &unlit)
{
    CellPolygons polygons;
    LayoutCells(in, polygons);
    SplitLitAndUnlit(polygons, polygons.cells, in.shape.kind, lit, unlit);
}

void TurnAndCentre(const LayoutInput &in, Tpoints &points)
{
    // The turn comes first, while the points are still relative to the indicator. The shift then
    // centres them: a 172 x 36 indicator in a 272 x 136 widget moves by 50 both ways, and a widget
    // smaller than the indicator gives a negative shift.
    RotatePoints(points, in.IndicatorWidth / 2, in.IndicatorHeight / 2, in.IndicatorAngle);
    OffsetPoints(points, Wrap32(std::int64_t{in.Width} - in.IndicatorWidth) / 2,
                 Wrap32(std::int64_t{in.Height} - in.IndicatorHeight) / 2);
}

Tpoints BevelPoints(const LayoutInput &in, std::int32_t o, std::int32_t d)
{
    const std::int64_t w = in.IndicatorWidth;
    const std::int64_t h = in.IndicatorHeight;
    const std::int32_t outer = o;
    const std::int32_t inner = Wrap32(std::int64_t{d} + o);
    const std::int32_t right = Wrap32(w - o);
    const std::int32_t bottom = Wrap32(h - o);
    const std::int32_t innerRight = Wrap32(w - d - o);
    const std::int32_t innerBottom = Wrap32(h - d - o);
    // Each group of four points is one trapezoid. Neighbouring sides use the same slanted corner
    // edge, so they meet without a gap. For o = 2 and d = 2 at the default size, the top runs from
    // 2 to 170 outside and from 4 to 168 inside.
    Tpoints points{
        // top
        {outer, outer},
        {right, outer},
        {innerRight, inner},
        {inner, inner},
        // left
        {outer, outer},
        {outer, bottom},
        {inner, innerBottom},
        {inner, inner},
        // bottom
        {outer, bottom},
        {inner, innerBottom},
        {innerRight, innerBottom},
        {right, bottom},
        // right
        {right, bottom},
        {innerRight, innerBottom},
        {innerRight, inner},
        {right, outer},
    };
    TurnAndCentre(in, points);
    return points;
}

Tpoints OuterBevelPoints(const LayoutInput &in)
{
    return BevelPoints(in, 0, in.OuterBevelWidth);
}

Tpoints InnerBevelPoints(const LayoutInput &in)
{
    // An outer bevel of kind bkNone takes no room even if its width is set, the same rule as in
    // Margin; the two must agree for the cells to sit inside the ring.
    const std::int32_t o = in.OuterBevel != bkNone ? in.OuterBevelWidth : 0;
    return BevelPoints(in, o, in.InnerBevelWidth);
}

Tpoints WindowRegionPoints(const LayoutInput &in)
{
    Tpoints points{
        {0, 0}, {in.IndicatorWidth, 0}, {in.IndicatorWidth, in.IndicatorHeight}, {0, in.IndicatorHeight}};
    TurnAndCentre(in, points);
    return points;
}

TurnedSize RotatedSize(std::int32_t indicatorWidth, std::int32_t indicatorHeight, std::int32_t angle)
{
    const long double theta = AngleInRadians(angle);
    const long double c = std::cos(theta);
    const long double s = std::sin(theta);
    const long double w = indicatorWidth;
    const long double h = indicatorHeight;
    // The bounding box of the turned rectangle; the absolute values make it hold in every
    // quadrant. For 172 x 36, a quarter turn gives 36 x 172, and 45 degrees gives 147 x 147.
    return {NearestSize(std::fabs(c * w) + std::fabs(s * h)),
            NearestSize(std::fabs(s * w) + std::fabs(c * h))};
}

} // namespace DUvada
