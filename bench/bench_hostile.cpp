// Property sets that no screen can show, found by throwing random sets at the
// widget. Whatever the other properties are, a write should cost about what
// painting its frame costs (at most 50 ms for a widget within 1920 x 1080,
// at most 20 ns per frame pixel beyond that), and its peak memory should
// stay within twice the frame's size plus 64 MB.
//
// Each case loads a widget, applies its set, then times writes that flip one
// property back and forth, so that every write rebuilds the frame; a case
// marked newWidget times one write on a widget set up anew each time. Counters:
// frame_pixels, ns_per_frame_pixel and frame_MB. Peak memory is measured on
// lcd-render with the same properties (/usr/bin/time -f %M).
#include "benchclock.h"
#include "benchtextures.h"
#include "duvadaliquidindicator_p.h"

#include <QImage>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

using DUvada::IndicatorState;
using DUvada::TDUvadaLiquidIndicator;

namespace {

using Writes = std::vector<std::pair<const char *, QVariant>>;

struct HostileCase {
    const char *name;
    Writes setUp;
    const char *flipped; // written with `first` and `second` in turn
    QVariant first;
    QVariant second;
    bool newWidget = false; // each write on a new widget, just set up
};

QByteArray Eights(int count)
{
    return QByteArray(count, '8');
}

// 175 cells on a tall transparent frame with both materials tiled, then `more`.
Writes TallTransparentMaterials(const Writes &more)
{
    Writes writes{{"SignNumber", 175},
                  {"IndicatorWidth", 897},
                  {"IndicatorHeight", 3793},
                  {"IndicatorGap", 1},
                  {"OuterBevel", int(DUvada::bkNone)},
                  {"InnerBevel", int(DUvada::bkNone)},
                  {"InnerBevelWidth", 19966},
                  {"TransparentMode", int(DUvada::tmAll)},
                  {"MaterialShadowMode", int(DUvada::msmLight)},
                  {"MaterialMode", int(DUvada::mmTile)},
                  {"BackMaterial", Bench::Texture(37, 23)},
                  {"ForeMaterial", Bench::Texture(19, 41)},
                  {"Indicatorstring", Eights(175)}};
    writes.insert(writes.end(), more.begin(), more.end());
    return writes;
}

const std::vector<HostileCase> &Cases()
{
    static const std::vector<HostileCase> cases{
        // 32768 cells of no width on top of each other in a column 32767 pixels tall.
        {"TallNarrowCells",
         {{"OuterBevel", int(DUvada::bkNone)},
          {"IndicatorHeight", 1464907145},
          {"SignNumber", 32769},
          {"IndicatorGap", 1},
          {"InnerBevelWidth", 1}},
         "IndicatorGap",
         1,
         2},
        // The same with every cell lit and turned: slanted outlines crossing the frame.
        {"TallNarrowCellsTurned",
         {{"OuterBevel", int(DUvada::bkNone)},
          {"IndicatorHeight", 7000},
          {"SignNumber", 8191},
          {"Indicatorstring", Eights(8191)},
          {"IndicatorAngle", 300}},
         "IndicatorGap",
         1,
         2},
        // Matrix cells a pixel wide across a full-HD widget, all lit.
        {"FullHdMatrixOnePixelCells",
         {{"IndicatorKind", int(DUvada::ik5x7matrix)},
          {"IndicatorWidth", 1920},
          {"IndicatorHeight", 1080},
          {"SignNumber", 1900},
          {"Indicatorstring", Eights(1900)}},
         "IndicatorGap",
         1,
         2},
        // A transparent full-HD widget: every lit shape joins the clip region.
        {"FullHdTransparentSegments",
         {{"IndicatorWidth", 1920},
          {"IndicatorHeight", 1080},
          {"SignNumber", 600},
          {"Indicatorstring", Eights(600)},
          {"TransparentMode", int(DUvada::tmAll)}},
         "IndicatorGap",
         1,
         2},
        // Sixteen thousand cells two pixels wide side by side, none stacked:
        // 160,000 segments that all cover pixels of the widest and tallest
        // frame within full HD, upright and turned a quarter.
        {"ManyNarrowCellsSideBySide",
         {{"IndicatorKind", int(DUvada::ik9segment)},
          {"SignNumber", 16000},
          {"IndicatorWidth", 32767},
          {"IndicatorHeight", 63}},
         "IndicatorGap",
         1,
         2},
        {"ManyNarrowCellsSideBySideTurned",
         {{"IndicatorKind", int(DUvada::ik9segment)},
          {"SignNumber", 16000},
          {"IndicatorWidth", 32767},
          {"IndicatorHeight", 63},
          {"IndicatorAngle", 900}},
         "IndicatorGap",
         1,
         2},
        // Points a quarter of the 32-bit range away, pushed there by a huge
        // bevel, turned by an angle of thousands of turns: the turn in
        // doubles cannot tell how the rule rounds them. On a new widget, as
        // the random search found it: the turn makes the frame 1427 x 1369.
        {"FarPointsTurnedManyTimesNewWidget",
         {{"IndicatorKind", int(DUvada::ik5x7matrix)},
          {"SignNumber", 806},
          {"IndicatorWidth", 1970},
          {"IndicatorHeight", 7},
          {"OuterBevelWidth", 572485495}},
         "IndicatorAngle",
         260527038,
         260527038,
         true},
        // Forty thousand turned matrix cells on a widget of the default size:
        // 1.4 million dots, almost all of them between two pixel centres.
        {"ManyMatrixCellsTurned",
         {{"SignNumber", 40000}, {"IndicatorKind", int(DUvada::ik5x7matrix)}, {"IndicatorAngle", 450}},
         "IndicatorGap",
         1,
         2},
        // 175 cells side by side, each segment a few pixels wide and
        // thousands tall: millions of runs. A new widget each time, as the
        // worst random write found it: the height is the write that makes
        // the frame tall, with no memory kept from an earlier frame.
        {"TallSegmentsNewWidget",
         {{"SignNumber", 175}, {"IndicatorStyle", int(DUvada::isNormal)}, {"IndicatorWidth", 897}},
         "IndicatorHeight",
         3793,
         3793,
         true},
        // A tall transparent frame turned by 191.9 degrees, with both materials
        // tiled: six million pixels, the lit ones making the clip.
        {"TallTurnedTransparentMaterials", TallTransparentMaterials({{"IndicatorAngle", 1919}}), "IndicatorGap",
         1, 2},
        // The same turn written on a new widget, as the worst random write
        // found it: the write that makes the frame large and transparent.
        {"TallTurnedTransparentMaterialsNewWidget", TallTransparentMaterials({}), "IndicatorAngle", 1919, 1919,
         true},
        // A stretched back material over a turned frame of 31 Mi pixels.
        {"LargeStretchedMaterial",
         {{"BackMaterial", Bench::Texture(64, 48)},
          {"IndicatorAngle", 346},
          {"IndicatorWidth", 4000},
          {"IndicatorHeight", 4000}},
         "IndicatorGap",
         1,
         2},
    };
    return cases;
}

void SetUp(TDUvadaLiquidIndicator &lcd, const HostileCase &hostile)
{
    lcd.Loaded();
    for (const auto &[name, value] : hostile.setUp)
        lcd.setProperty(name, value);
    benchmark::DoNotOptimize(IndicatorState(lcd).frameBitmap().constBits());
}

// One timed write; the write marks the frame stale, and reading the frame
// rebuilds it, as the next paint would.
std::int64_t TimedWriteNs(TDUvadaLiquidIndicator &lcd, const char *name, const QVariant &value)
{
    const std::int64_t start = Bench::ThreadCpuNs();
    lcd.setProperty(name, value);
    benchmark::DoNotOptimize(IndicatorState(lcd).frameBitmap().constBits());
    return Bench::ThreadCpuNs() - start;
}

void BM_HostileWrite(benchmark::State &state, const HostileCase &hostile)
{
    std::optional<TDUvadaLiquidIndicator> lcd(std::in_place);
    SetUp(*lcd, hostile);
    bool flip = false;
    std::int64_t spentNs = 0;
    for (auto _ : state) {
        if (hostile.newWidget) {
            state.PauseTiming();
            lcd.reset(); // the last widget of the thread takes the paint cache with it
            lcd.emplace();
            SetUp(*lcd, hostile);
            state.ResumeTiming();
        }
        spentNs += TimedWriteNs(*lcd, hostile.flipped, flip ? hostile.second : hostile.first);
        flip = !flip;
    }
    const double pixels = double(lcd->width()) * lcd->height();
    state.counters["frame_pixels"] = pixels;
    state.counters["ns_per_frame_pixel"] = double(spentNs) / double(state.iterations()) / pixels;
    state.counters["frame_MB"] = pixels * 4 / 1e6;
    if (IndicatorState(*lcd).frameBitmap().isNull())
        state.SkipWithError("no frame was painted");
}

[[maybe_unused]] const bool registered = [] {
    for (const HostileCase &hostile : Cases())
        benchmark::RegisterBenchmark((std::string("BM_HostileWrite/") + hostile.name).c_str(),
                                     BM_HostileWrite, hostile)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
