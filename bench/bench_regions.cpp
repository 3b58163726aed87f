// The region of a tall polygon, such as the window shape of a large turned
// display: Qt's own against the row scan that regions.cpp uses for polygons
// taller than 2048 rows.
#include "regions.h"

#include <QPolygon>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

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
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::CreatePolygonRgn(band));
}
BENCHMARK(BM_TallPolygonRegion)->Arg(2048)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
