// The oracle's regions. Polygons taller than 2048 rows are scanned here
// rather than by Qt, whose time grows with the square of the rows.
#include "regionoracle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Oracle {
namespace {

// Qt builds a polygon region by merging its rows one at a time, which takes
// time quadratic in the rows (seconds for a slanted outline of 8000 rows) and
// gives up (an empty region) beyond 100000 rows. Polygons up to kQtRows rows
// tall go to Qt; taller ones are scanned here row by row by the same pixel
// rule, limited to the square below. Widgets stay below 32768 pixels a side
// and all they draw lies well inside the square; only the wrapped coordinates
// of absurd property values reach beyond it.
constexpr std::int64_t kQtRows = kMaxQtRegionRows;
constexpr std::int64_t kGuardLow = kRegionGuardLow;
constexpr std::int64_t kGuardHigh = kRegionGuardHigh;

#if defined(__SIZEOF_INT128__)
using Wide = __int128;
#else
using Wide = long double; // exact enough for every polygon a widget draws
#endif

// The first pixel column at or right of where the edge lo-hi crosses row y.
std::int64_t CrossingColumn(const QPoint &lo, const QPoint &hi, std::int64_t y)
{
    const std::int64_t dy = std::int64_t{hi.y()} - lo.y();
    const Wide numerator = Wide(lo.x()) * dy + Wide(y - lo.y()) * (std::int64_t{hi.x()} - lo.x());
#if defined(__SIZEOF_INT128__)
    Wide quotient = numerator / dy;
    if (quotient * dy < numerator)
        ++quotient;
    return static_cast<std::int64_t>(quotient);
#else
    return static_cast<std::int64_t>(std::ceil(numerator / dy));
#endif
}

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>; // [left, right) pairs

// The columns [low, high) a region may cover.
struct ColumnLimits {
    std::int64_t low = kGuardLow;
    std::int64_t high = kGuardHigh;
};

// The covered columns of row y under the alternate rule, cut to the limits.
Spans RowSpans(const QPolygon &polygon, std::int64_t y, const ColumnLimits &limits,
               std::vector<std::int64_t> &crossings)
{
    crossings.clear();
    for (int i = 0; i < polygon.size(); ++i) {
        QPoint lo = polygon[i];
        QPoint hi = polygon[(i + 1) % polygon.size()];
        if (lo.y() > hi.y())
            std::swap(lo, hi);
        if (lo.y() <= y && y < hi.y())
            crossings.push_back(CrossingColumn(lo, hi, y));
    }
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const std::int64_t left = std::max(crossings[i], limits.low);
        const std::int64_t right = std::min(crossings[i + 1], limits.high);
        if (left >= right)
            continue;
        if (!spans.empty() && spans.back().second == left)
            spans.back().second = right;
        else
            spans.emplace_back(left, right);
    }
    return spans;
}

void AppendBand(std::vector<QRect> &rects, const Spans &spans, std::int64_t top, std::int64_t bottom)
{
    for (const auto &[left, right] : spans)
        rects.emplace_back(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top));
}

// Rows with the same spans are joined into one band, as Qt keeps regions.
QRegion ScanTallPolygon(const QPolygon &polygon, std::int64_t top, std::int64_t bottom,
                        const ColumnLimits &limits)
{
    std::vector<QRect> rects;
    std::vector<std::int64_t> crossings;
    Spans band;
    std::int64_t bandTop = top;
    for (std::int64_t y = top; y < bottom; ++y) {
        Spans spans = RowSpans(polygon, y, limits, crossings);
        if (spans != band) {
            AppendBand(rects, band, bandTop, y);
            band = std::move(spans);
            bandTop = y;
        }
    }
    AppendBand(rects, band, bandTop, bottom);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

std::int64_t ClampToGuard(std::int64_t v)
{
    return std::clamp(v, kGuardLow, kGuardHigh);
}

} // namespace

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    // Like the system's call, a rectangle given right-to-left or bottom-to-top is normalised.
    const std::int64_t l = ClampToGuard(std::min(left, right));
    const std::int64_t r = ClampToGuard(std::max(left, right));
    const std::int64_t t = ClampToGuard(std::min(top, bottom));
    const std::int64_t b = ClampToGuard(std::max(top, bottom));
    return QRegion(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                   static_cast<int>(b - t));
}

QRegion CreatePolygonRgn(const QPolygon &polygon)
{
    if (polygon.size() < 3)
        return QRegion();
    const auto [lowest, highest] = std::minmax_element(
        polygon.begin(), polygon.end(), [](const QPoint &a, const QPoint &b) { return a.y() < b.y(); });
    const std::int64_t top = lowest->y();
    const std::int64_t bottom = highest->y();
    const bool inside = std::all_of(polygon.begin(), polygon.end(), [](const QPoint &p) {
        return kGuardLow <= p.x() && p.x() <= kGuardHigh && kGuardLow <= p.y() && p.y() <= kGuardHigh;
    });
    if (inside && bottom - top <= kQtRows)
        return QRegion(polygon, Qt::OddEvenFill);
    return ScanTallPolygon(polygon, ClampToGuard(top), ClampToGuard(bottom), ColumnLimits{});
}

QRegion CreatePolygonRgn(const QPolygon &polygon, const QRect &bounds)
{
    if (polygon.size() < 3 || bounds.isEmpty())
        return QRegion();
    std::int64_t left = polygon[0].x();
    std::int64_t right = left;
    std::int64_t top = polygon[0].y();
    std::int64_t bottom = top;
    for (const QPoint &p : polygon) {
        left = std::min<std::int64_t>(left, p.x());
        right = std::max<std::int64_t>(right, p.x());
        top = std::min<std::int64_t>(top, p.y());
        bottom = std::max<std::int64_t>(bottom, p.y());
    }
    // A pixel is covered when its centre is inside, so none outside the outline's box.
    const std::int64_t boundsRight = std::int64_t{bounds.left()} + bounds.width();
    const std::int64_t boundsBottom = std::int64_t{bounds.top()} + bounds.height();
    if (right <= bounds.left() || left >= boundsRight || bottom <= bounds.top() || top >= boundsBottom)
        return QRegion();
    const bool inside = left >= kGuardLow && right <= kGuardHigh && top >= kGuardLow && bottom <= kGuardHigh;
    if (inside && bottom - top <= kQtRows)
        return QRegion(polygon, Qt::OddEvenFill) & bounds;
    return ScanTallPolygon(polygon, std::max<std::int64_t>(top, bounds.top()), std::min(bottom, boundsBottom),
                           ColumnLimits{bounds.left(), boundsRight});
}

QRegion CreatePolyPolygonRgn(const QList<QPolygon> &polygons)
{
    QRegion region;
    for (const QPolygon &polygon : polygons)
        region ^= CreatePolygonRgn(polygon);
    return region;
}

QList<QPolygon> ToQPolygons(const DUvada::PolygonList &list)
{
    QList<QPolygon> polygons;
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(list.polygonCount, 0)), list.counts.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto points = static_cast<std::size_t>(std::max(list.counts[i], 0));
        if (points > list.points.size() - next)
            break;
        QPolygon polygon;
        for (std::size_t k = next; k < next + points; ++k)
            polygon << QPoint(list.points[k].X, list.points[k].Y);
        polygons.append(polygon);
        next += points;
    }
    return polygons;
}

DUvada::Spans SpansOf(const QRegion &region)
{
    DUvada::Spans spans;
    for (const QRect &rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            spans.push_back({y, rect.left(), rect.left() + rect.width()});
    return spans;
}

} // namespace Oracle
