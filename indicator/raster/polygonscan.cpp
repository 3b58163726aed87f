#include "polygonscan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace DUvada {
namespace {

#if defined(__SIZEOF_INT128__)
using Wide = __int128; // the products of two 32-bit differences need more than 64 bits
#else
using Wide = long double; // exact enough for every polygon a widget draws
#endif

} // namespace

// An edge on the rows [top, bottom), crossing each at an exact column that
// is stepped from row to row in integers: the crossing is N / dy for an
// integer N that grows by dx per row, and the edge keeps its ceiling and
// how far that ceiling lies past N.
class PolygonScanner::Edge
{
public:
    Edge(TPoint lo, TPoint hi, std::int64_t top, std::int64_t bottom)
        : top_(top), bottom_(bottom), dy_(std::int64_t{hi.Y} - lo.Y)
    {
        const std::int64_t dx = std::int64_t{hi.X} - lo.X;
        if (dx != 0) { // upright edges, the most common, need no division
            step_ = dx / dy_;
            rest_ = dx % dy_;
            if (rest_ < 0) { // floor division: 0 <= rest < dy
                rest_ += dy_;
                --step_;
            }
        }
        if (top == lo.Y) { // starts in the frame: at its upper end, exactly
            column_ = lo.X;
            return;
        }
        const Wide numerator = Wide(lo.X) * dy_ + Wide(top - lo.Y) * dx;
#if defined(__SIZEOF_INT128__)
        Wide column = numerator / dy_; // truncates toward zero
        if (column * dy_ < numerator)
            ++column;
#else
        const Wide column = std::ceil(numerator / dy_);
#endif
        column_ = static_cast<std::int64_t>(column);
        beyond_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(column * dy_ - numerator), 0, dy_ - 1);
    }

    std::int64_t Top() const { return top_; }
    std::int64_t Bottom() const { return bottom_; }
    // The first column at or right of the crossing of the current row.
    std::int64_t Column() const { return column_; }

    void NextRow()
    {
        column_ += step_;
        beyond_ -= rest_;
        if (beyond_ < 0) {
            beyond_ += dy_;
            ++column_;
        }
    }

private:
    std::int64_t top_;
    std::int64_t bottom_;
    std::int64_t dy_;
    std::int64_t step_ = 0;   // floor(dx / dy)
    std::int64_t rest_ = 0;   // dx - step * dy
    std::int64_t column_ = 0; // ceil(N / dy)
    std::int64_t beyond_ = 0; // column * dy - N, 0 <= beyond < dy
};

namespace {

using Edge = PolygonScanner::Edge;

// The edge from point i to the next, lower end first; false when it crosses
// no row of [0, rows), else its ends and the rows [top, bottom) it crosses.
bool EdgeInRows(const TPoint *points, std::size_t count, std::size_t i, std::int64_t rows, TPoint &lo,
                TPoint &hi, std::int64_t &top, std::int64_t &bottom)
{
    lo = points[i];
    hi = points[i + 1 == count ? 0 : i + 1];
    if (lo.Y == hi.Y)
        return false;
    if (lo.Y > hi.Y)
        std::swap(lo, hi);
    top = std::max<std::int64_t>(lo.Y, 0);
    bottom = std::min<std::int64_t>(hi.Y, rows);
    return top < bottom;
}

// The edges that cross a row of the frame, cut to its rows, by first row.
void EdgesInRows(const TPoint *points, std::size_t count, std::int64_t rows, std::vector<Edge> &edges)
{
    edges.clear();
    for (std::size_t i = 0; i < count; ++i) {
        TPoint lo, hi;
        std::int64_t top = 0, bottom = 0;
        if (EdgeInRows(points, count, i, rows, lo, hi, top, bottom))
            edges.emplace_back(lo, hi, top, bottom);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.Top() < b.Top(); });
}

// The columns [left, right) of the rows [top, bottom).
struct Box {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The corners of an upright rectangle, whichever corner comes first and
// whichever way round; false for any other outline.
bool UprightRectangle(const TPoint *p, std::size_t count, Box &corners)
{
    if (count != 4)
        return false;
    const bool acrossFirst = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
    const bool downFirst = p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y;
    if (!acrossFirst && !downFirst)
        return false;
    corners = {std::min(p[0].X, p[2].X), std::min(p[0].Y, p[2].Y), std::max(p[0].X, p[2].X),
               std::max(p[0].Y, p[2].Y)};
    return true;
}

void InsertionSort(std::vector<std::int64_t> &values)
{
    for (std::size_t i = 1; i < values.size(); ++i)
        for (std::size_t j = i; j > 0 && values[j - 1] > values[j]; --j)
            std::swap(values[j - 1], values[j]);
}

// An upright rectangle: the same spans on each of its rows.
void ScanRectangle(const Box &box, const QSize &frame, Spans &spans, QRect &bounds)
{
    const int left = std::max(box.left, 0);
    const int right = std::min(box.right, frame.width());
    const int top = std::max(box.top, 0);
    const int bottom = std::min(box.bottom, frame.height());
    if (left >= right || top >= bottom)
        return;
    spans.reserve(static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y)
        spans.push_back({y, left, right});
    bounds = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

PolygonScanner::PolygonScanner() = default;
PolygonScanner::~PolygonScanner() = default;

Spans PolygonScanner::Scan(const TPoint *points, std::size_t count, const QSize &frame, QRect &bounds)
{
    Spans spans;
    Scan(points, count, frame, spans, bounds);
    if (spans.empty())
        return Spans(); // a shape beside the frame keeps no memory
    return spans;
}

void PolygonScanner::Scan(const TPoint *points, std::size_t count, const QSize &frame, Spans &spans,
                          QRect &bounds)
{
    bounds = QRect();
    spans.clear();
    if (count < 3 || frame.isEmpty())
        return;
    Box box;
    if (UprightRectangle(points, count, box)) {
        ScanRectangle(box, frame, spans, bounds);
        return;
    }
    std::vector<Edge> &edges = edges_;
    EdgesInRows(points, count, frame.height(), edges);
    if (edges.empty())
        return;
    const std::int64_t width = frame.width();
    std::int64_t lastRow = 0;
    for (const Edge &edge : edges)
        lastRow = std::max(lastRow, edge.Bottom());
    int left = frame.width();
    int right = 0;
    // A run a row, as most shapes have: no copies while the spans grow.
    spans.reserve(static_cast<std::size_t>(lastRow - edges.front().Top()));
    std::vector<Edge *> &active = active_;
    std::vector<std::int64_t> &crossings = crossings_;
    active.clear();
    std::size_t next = 0;
    for (std::int64_t y = edges.front().Top(); y < lastRow; ++y) {
        while (next < edges.size() && edges[next].Top() == y)
            active.push_back(&edges[next++]);
        crossings.clear();
        for (std::size_t i = 0; i < active.size();) {
            Edge &edge = *active[i];
            crossings.push_back(edge.Column());
            if (edge.Bottom() == y + 1) {
                active[i] = active.back();
                active.pop_back();
            } else {
                edge.NextRow();
                ++i;
            }
        }
        InsertionSort(crossings); // a handful of edges per row
        const std::size_t rowStart = spans.size();
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Cutting to the frame keeps the order, so the pairs stay the same.
            const int from = static_cast<int>(std::clamp<std::int64_t>(crossings[i], 0, width));
            const int to = static_cast<int>(std::clamp<std::int64_t>(crossings[i + 1], 0, width));
            if (from >= to)
                continue;
            if (spans.size() > rowStart && spans.back().right == from)
                spans.back().right = to;
            else
                spans.push_back({static_cast<int>(y), from, to});
        }
        if (spans.size() > rowStart) {
            left = std::min(left, spans[rowStart].left);
            right = std::max(right, spans.back().right);
        }
    }
    if (!spans.empty())
        bounds = QRect(QPoint(left, spans.front().y), QPoint(right - 1, spans.back().y));
}

namespace {

constexpr int kFlagBits = 64;

} // namespace

void CrossingParity::Reset(int width, int height)
{
    const std::size_t wordsPerRow = (static_cast<std::size_t>(std::max(width, 0)) + kFlagBits - 1) / kFlagBits;
    const std::size_t words = wordsPerRow * static_cast<std::size_t>(std::max(height, 0));
    if (wordsPerRow != wordsPerRow_ || words != flags_.size() || firstRow_ <= lastRow_)
        flags_.assign(words, 0);
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    wordsPerRow_ = wordsPerRow;
    firstRow_ = height_;
    lastRow_ = -1;
}

void CrossingParity::Release()
{
    *this = CrossingParity();
}

std::int64_t CrossingParity::RowsCrossed(const TPoint *points, std::size_t count, const QSize &frame)
{
    if (count < 3)
        return 0;
    std::int32_t left = points[0].X;
    std::int32_t right = left;
    std::int64_t rows = 0;
    for (std::size_t i = 0; i < count; ++i) {
        left = std::min(left, points[i].X);
        right = std::max(right, points[i].X);
        TPoint lo, hi;
        std::int64_t top = 0, bottom = 0;
        if (EdgeInRows(points, count, i, frame.height(), lo, hi, top, bottom))
            rows += bottom - top;
    }
    // Beside the frame every crossing lies left of it, where each row's
    // crossings cancel in pairs, or right of it, where none counts.
    return right <= 0 || left >= frame.width() ? 0 : rows;
}

void CrossingParity::Flip(std::int64_t y, std::int64_t column)
{
    // A crossing left of the frame counts for every pixel of the row; one at
    // or right of its width for none.
    const auto x = static_cast<std::size_t>(std::max<std::int64_t>(column, 0));
    flags_[x / kFlagBits * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y)] ^= std::uint64_t{1}
                                                                                               << (x % kFlagBits);
}

void CrossingParity::Add(const TPoint *points, std::size_t count)
{
    if (count < 3 || width_ == 0)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        TPoint lo, hi;
        std::int64_t top = 0, bottom = 0;
        if (!EdgeInRows(points, count, i, height_, lo, hi, top, bottom))
            continue;
        firstRow_ = std::min(firstRow_, top);
        lastRow_ = std::max(lastRow_, bottom - 1);
        Edge edge(lo, hi, top, bottom);
        for (std::int64_t y = top; y < bottom; ++y) {
            if (edge.Column() < width_)
                Flip(y, edge.Column());
            edge.NextRow();
        }
    }
}

void CrossingParity::ToggleInto(ParityMask &mask)
{
    const int tail = width_ % kFlagBits;
    const std::uint64_t lastWord = tail == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << tail) - 1;
    row_.resize(wordsPerRow_);
    const auto rows = static_cast<std::size_t>(height_);
    for (std::int64_t y = firstRow_; y <= lastRow_; ++y) {
        // The parity of the flags at or left of each bit: a prefix XOR within
        // each word, and the carry of the words before.
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < wordsPerRow_; ++i) {
            std::uint64_t &flags = flags_[i * rows + static_cast<std::size_t>(y)];
            std::uint64_t v = flags;
            flags = 0;
            for (int shift = 1; shift < kFlagBits; shift *= 2)
                v ^= v << shift;
            row_[i] = v ^ carry;
            carry = (row_[i] >> (kFlagBits - 1)) != 0 ? ~std::uint64_t{0} : 0;
        }
        row_.back() &= lastWord;
        mask.ToggleRow(static_cast<int>(y), row_.data());
    }
    firstRow_ = height_;
    lastRow_ = -1;
}

QRegion RegionOfPolygon(const Tpoints &polygon, const QSize &frame)
{
    PolygonScanner scanner;
    QRect bounds;
    const Spans spans = scanner.Scan(polygon.data(), polygon.size(), frame, bounds);
    RegionBands bands;
    bands.Reserve(spans.size());
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = 0; i < spans.size();) {
        const int y = spans[i].y;
        runs.clear();
        for (; i < spans.size() && spans[i].y == y; ++i)
            runs.emplace_back(spans[i].left, spans[i].right);
        bands.AddRow(y, runs);
    }
    return bands.Region();
}

} // namespace DUvada
