// The region of a tall polygon, such as the window shape of a large turned
// display: Qt's own against the display's scan (RegionOfPolygon). And the
// spans the frame's painting takes from the polygon scanner, at the sizes
// where it used to take Qt's regions.
#include "polygonscan.h"

#include <QPolygon>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

// The points of a polygon as the display keeps them.
DUvada::Tpoints PointsOf(const QPolygon &polygon)
{
    DUvada::Tpoints points;
    for (const QPoint &p : polygon)
        points.push_back({p.x(), p.y()});
    return points;
}

// One span per line of each of the region's rectangles.
DUvada::Spans SpansOf(const QRegion &region)
{
    DUvada::Spans spans;
    for (const QRect &rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            spans.push_back({y, rect.left(), rect.left() + rect.width()});
    return spans;
}

// A slanted band `rows` tall: every row has its own edges.
QPolygon SlantedBand(int rows)
{
    return QPolygon({QPoint(0, 0), QPoint(rows / 2, 0), QPoint(rows, rows), QPoint(rows / 2, rows)});
}

void BM_TallPolygonRegionQt(benchmark::State &state)
{
    const QPolygon band = SlantedBand(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QRegion(band));
}
BENCHMARK(BM_TallPolygonRegionQt)->Arg(2048)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_TallPolygonRegion(benchmark::State &state)
{
    const QPolygon band = SlantedBand(static_cast<int>(state.range(0)));
    const DUvada::Tpoints points = PointsOf(band);
    const QSize frame = band.boundingRect().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(DUvada::RegionOfPolygon(points, frame));
}
BENCHMARK(BM_TallPolygonRegion)->Arg(2048)->Arg(8000)->Unit(benchmark::kMillisecond);

// A shape of a display's frame, from a segment of a pixel or two to a
// slanted band across a large one: the painting used to take Qt's region
// of the polygon cut to the frame, and spans of that.
void BM_SegmentSpansQt(benchmark::State &state)
{
    const QPolygon band = SlantedBand(static_cast<int>(state.range(0)));
    const QRect frame(0, 0, band.boundingRect().width(), band.boundingRect().height());
    for (auto _ : state)
        benchmark::DoNotOptimize(SpansOf(QRegion(band, Qt::OddEvenFill) & frame));
}
BENCHMARK(BM_SegmentSpansQt)->Arg(4)->Arg(64)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_SegmentSpans(benchmark::State &state)
{
    const QPolygon band = SlantedBand(static_cast<int>(state.range(0)));
    const DUvada::Tpoints points = PointsOf(band);
    const QSize frame = band.boundingRect().size();
    DUvada::PolygonScanner scanner;
    QRect bounds;
    for (auto _ : state)
        benchmark::DoNotOptimize(scanner.Scan(points.data(), points.size(), frame, bounds));
}
BENCHMARK(BM_SegmentSpans)->Arg(4)->Arg(64)->Arg(2048)->Unit(benchmark::kMicrosecond);

} // namespace
