// The window-free geometry: the layout of one frame (it runs on every text
// change) and the turn that dominates it when the display is turned.
#include "benchtexts.h"

#include "layout.h"
#include "polygons.h"

#include <benchmark/benchmark.h>

namespace {

DUvada::LayoutInput TimerDisplay(std::int32_t angle)
{
    DUvada::LayoutInput in;
    in.IndicatorWidth = 193;
    in.IndicatorHeight = 65;
    in.IndicatorAngle = angle;
    in.SignNumber = 5;
    in.IndicatorGap = 4;
    in.OuterBevelWidth = 1;
    in.InnerBevelWidth = 2;
    in.shape.kind = DUvada::ik9segment;
    const DUvada::TurnedSize size = DUvada::RotatedSize(193, 65, angle);
    in.Width = size.width;
    in.Height = size.height;
    return in;
}

// One layout per new second of a countdown, the lists kept as the widget keeps them.
void BM_LayoutFrameNewSecond(benchmark::State &state)
{
    DUvada::LayoutInput in = TimerDisplay(static_cast<std::int32_t>(state.range(0)));
    DUvada::PolygonList lit, unlit;
    const auto &texts = Bench::ClockTexts();
    std::size_t next = 0;
    for (auto _ : state) {
        in.Indicatorstring = texts[next];
        DUvada::LayoutFrame(in, lit, unlit);
        benchmark::DoNotOptimize(lit.points.data());
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_LayoutFrameNewSecond)->Arg(0)->Arg(450);

// The default control as a ten-cell matrix: 350 dots, 1400 points.
void BM_LayoutFrameMatrix(benchmark::State &state)
{
    DUvada::LayoutInput in;
    in.shape.kind = DUvada::ik5x7matrix;
    in.Indicatorstring = "Tea 3:00";
    in.IndicatorAngle = static_cast<std::int32_t>(state.range(0));
    const DUvada::TurnedSize size =
        DUvada::RotatedSize(in.IndicatorWidth, in.IndicatorHeight, in.IndicatorAngle);
    in.Width = size.width;
    in.Height = size.height;
    DUvada::PolygonList lit, unlit;
    for (auto _ : state) {
        DUvada::LayoutFrame(in, lit, unlit);
        benchmark::DoNotOptimize(unlit.points.data());
    }
}
BENCHMARK(BM_LayoutFrameMatrix)->Arg(0)->Arg(450);

void BM_RotatePointsPerPoint(benchmark::State &state)
{
    DUvada::Tpoints source;
    for (int i = 0; i < 1000; ++i)
        source.push_back({i % 193, i % 65});
    DUvada::Tpoints points;
    for (auto _ : state) {
        points = source;
        DUvada::RotatePoints(points, 96, 32, 450);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_RotatePointsPerPoint);

} // namespace
